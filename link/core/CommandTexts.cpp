#include "link/core/CommandTexts.h"

#include <algorithm>

namespace qarn::link {

namespace {

// A bar's value written zero-filled to at least Width digits.
std::string Digits(int Value, int Width)
{
    std::string Text = std::to_string(std::max(Value, 0));
    if (static_cast<int>(Text.size()) < Width)
        Text.insert(0, static_cast<std::size_t>(Width) - Text.size(), '0');
    return Text;
}

std::string Command(char Kind, int Number, char Direction, const std::string& Value)
{
    std::string Text;
    Text += Kind;
    Text += std::to_string(Number);
    Text += Direction;
    Text += Value;
    Text += CR;
    return Text;
}

}  // namespace

std::string MotorForward(int Motor, int Speed)
{
    return Command('M', Motor, 'F', Digits(Speed, 3));
}

std::string MotorBackward(int Motor, int Speed)
{
    return Command('M', Motor, 'B', Digits(Speed, 3));
}

std::string MotorOff(int Motor)
{
    return Command('M', Motor, 'F', "000");
}

std::string ServoForward(int Servo, int Position)
{
    return Command('S', Servo, 'F', Digits(Position, 2));
}

std::string ServoBackward(int Servo, int Position)
{
    return Command('S', Servo, 'B', Digits(Position, 2));
}

std::string ServoCentre(int Servo)
{
    return Command('S', Servo, 'F', "00");
}

std::string ActionPort(int Port, bool On)
{
    std::string Text = "A" + std::to_string(Port) + (On ? "1" : "0");
    Text += CR;
    return Text;
}

std::string MemoryRead(unsigned Address)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string Text = "M";
    for (int Shift = 12; Shift >= 0; Shift -= 4) Text += kHex[(Address >> Shift) & 0xF];
    Text += CR;
    return Text;
}

}  // namespace qarn::link
