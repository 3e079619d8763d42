/*
 * Answers a terminal's bytes as a small state machine. Receive takes each byte according to the
 * mode: in a load the bytes build program lines until a lone "]" ends it, otherwise they build a
 * command line that a CR hands to Command, which passes it on to the debug or the manual commands.
 * Mode and unfinished lines are kept between calls, so input may be split at any point. Replies
 * are only returned as text, and code addresses and memory accesses wrap at 64K.
 */
#include "tests/sim/SimController.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace qarn::sim {

namespace {

// The literal is split after \x1b because a hex escape takes in every hex digit that follows, and
// the "c" would become part of it. ESC c resets a terminal.
constexpr std::string_view kWelcome =
    "\x1b"
    "cKelvane Controller (simulated) ready\r\n";
constexpr std::string_view kPrompt =
    "*Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step ->";

// The mask keeps the result at four digits, so 0x12345 gives "2345" and the buffer is large
// enough.
std::string Hex4(unsigned Value)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, "%04X", Value & 0xFFFF);
    return Text;
}

std::string Hex2(unsigned Value)
{
    char Text[4];
    std::snprintf(Text, sizeof Text, "%02X", Value & 0xFF);
    return Text;
}

// Empty text is refused, so text that passes has at least one digit for HexValue to convert.
bool IsHex(std::string_view Text)
{
    if (Text.empty()) return false;
    for (char C : Text)
        if (!std::isxdigit(static_cast<unsigned char>(C))) return false;
    return true;
}

bool IsDigits(std::string_view Text)
{
    if (Text.empty()) return false;
    for (char C : Text)
        if (C < '0' || C > '9') return false;
    return true;
}

// Check with IsHex first: std::stoul throws when it finds no digits.
unsigned HexValue(std::string_view Text)
{
    return static_cast<unsigned>(std::stoul(std::string(Text), nullptr, 16));
}

char Upper(char C)
{
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
}

}  // namespace

SimController::SimController() = default;

std::string SimController::DebugPromptText(unsigned Address)
{
    // ESC [D moves the cursor one place left, back onto the blank before it.
    return "[" + Hex4(Address) + "] " + std::string(kPrompt) + " \x1b[D";
}

std::string SimController::MemoryReply(unsigned Address) const
{
    // The eight bytes from the address, then the line of the current code address.
    std::string Reply = "\r\n[" + Hex4(Address) + "]";
    // The address wraps: a read from FFFE shows FFFE, FFFF and then 0000 to 0005.
    for (unsigned i = 0; i < 8; ++i) Reply += " " + Hex2(mMemory[(Address + i) & 0xFFFF]);
    Reply += "\r\n[" + Hex4(mCodeAddress) + "] -> \x1b[D";
    return Reply;
}

std::string SimController::EnterDebug(unsigned Address)
{
    StartInDebug(Address);
    // Set after StartInDebug, which clears it; the next blank line then steps instead of repeating
    // the prompt.
    mPromptShown = true;
    return "\r\n" + DebugPromptText(mCodeAddress);
}

void SimController::StartInDebug(unsigned Address)
{
    mMode = Mode::Debug;
    mCodeAddress = Address & 0xFFFF;
    mPromptShown = false;
}

void SimController::SetMemory(unsigned Address, std::string_view Bytes)
{
    for (std::size_t i = 0; i < Bytes.size(); ++i)
        mMemory[(Address + i) & 0xFFFF] = static_cast<std::uint8_t>(Bytes[i]);
}

// Only the records go; mode, memory, code address and a half-received line stay.
void SimController::ClearRecords()
{
    mReceived.clear();
    mLoadedLines.clear();
    mLoadsCompleted = 0;
}

std::string SimController::Receive(std::string_view Bytes)
{
    mReceived.append(Bytes);
    std::string Answer;
    for (char C : Bytes) {
        if (mMode == Mode::Load) {
            Answer += ReceiveLoadByte(C);
        } else if (C == 'L' && mLine.empty()) {
            // The load command has no CR: the program's first line follows at once.
            mModeBeforeLoad = mMode;
            mMode = Mode::Load;
            mLoadLine.clear();
            mLinesThisLoad = 0;
        } else if (C == '\r') {
            Answer += Command(mLine);
            // Since LF is skipped outside a load, CR and CR LF both end a command once.
            mLine.clear();
        } else if (C != '\n') {
            mLine += C;
        }
    }
    return Answer;
}

std::string SimController::ReceiveLoadByte(char C)
{
    // The end is recognised at the CR, without waiting for an LF; one that follows arrives in
    // normal mode and is skipped.
    if (C == '\r' && mLoadLine == "]") {
        mMode = Mode::Normal;
        mLoadLine.clear();
        ++mLoadsCompleted;
        return "\r\nProgram loaded: " + std::to_string(mLinesThisLoad) + " lines\r\n";
    }
    // Only CR LF ends a program line; a CR or LF alone stays in its text.
    if (C == '\n' && !mLoadLine.empty() && mLoadLine.back() == '\r') {
        mLoadLine.pop_back();
        mLoadedLines.push_back(mLoadLine);
        ++mLinesThisLoad;
        mLoadLine.clear();
        return {};
    }
    mLoadLine += C;
    return {};
}

std::string SimController::Command(const std::string& Line)
{
    if (mMode == Mode::Debug) return DebugCommand(Line);
    // Blank lines stop here, as ManualCommand would answer them with "?".
    if (Line.empty() || Line == "]") return {};
    if (Line == "W" || Line == "w") return std::string(kWelcome);
    return ManualCommand(Line);
}

std::string SimController::DebugCommand(const std::string& Line)
{
    if (Line == "]") return {};
    if (Line == "W" || Line == "w") return std::string(kWelcome);
    // After StartInDebug(0x8000) the first blank line shows [8000] and the second [8003]; after
    // EnterDebug(0x8000) the first already shows [8003].
    if (Line.empty()) {
        // A blank line steps, unless the stop has not been shown yet: then it shows it.
        if (mPromptShown) mCodeAddress = (mCodeAddress + 3) & 0xFFFF;
        mPromptShown = true;
        return "\r\n" + DebugPromptText(mCodeAddress);
    }
    const char Key = Upper(Line[0]);
    const std::string_view Rest = std::string_view(Line).substr(1);
    if (Key == 'M' && Rest.size() == 4 && IsHex(Rest)) return MemoryReply(HexValue(Rest));
    if (Key == 'J' && Rest.size() == 4 && IsHex(Rest)) return EnterDebug(HexValue(Rest));
    // Four address digits, then two for the value: "A12345A" stores 5A at 1234. The string is
    // built with an explicit length so that a zero byte is stored too.
    if (Key == 'A' && Rest.size() == 6 && IsHex(Rest)) {
        SetMemory(HexValue(Rest.substr(0, 4)),
                  std::string(1, static_cast<char>(HexValue(Rest.substr(4)))));
        return "\r\n" + DebugPromptText(mCodeAddress);
    }
    if (Key == 'G' || Key == 'X' || Key == 'R') {
        mMode = Mode::Normal;
        return Key == 'G'   ? "\r\nRunning\r\n"
               : Key == 'X' ? "\r\nDebug ended\r\n"
                            : "\r\nReset\r\n";
    }
    return "\r\n?\r\n" + DebugPromptText(mCodeAddress);
}

std::string SimController::ManualCommand(const std::string& Line)
{
    const char Key = Upper(Line[0]);
    if (Line.size() == 1) {
        if (Key == 'G') return "Running\r\n";
        if (Key == 'R') return "Inputs: D1=0 D2=0 D3=0 D4=0 A1=000 A2=000\r\n";
        if (Key == 'X') return "Program stopped\r\n";
        if (Key == 'Z') return "Reset\r\n";
    }
    // "M2F100" gives "Motor 2 forward 100" and "S1B0" gives "Servo 1 centre". In debug mode the
    // same M reads memory.
    const bool Drive = (Key == 'M' || Key == 'S') && Line.size() >= 4 && Line[1] >= '1' &&
                       Line[1] <= '4' && (Upper(Line[2]) == 'F' || Upper(Line[2]) == 'B') &&
                       IsDigits(std::string_view(Line).substr(3));
    if (Drive) {
        const std::string What = Key == 'M' ? "Motor " : "Servo ";
        const int Value = std::stoi(Line.substr(3));
        if (Value == 0) return What + Line[1] + (Key == 'M' ? " off\r\n" : " centre\r\n");
        return What + Line[1] + (Upper(Line[2]) == 'F' ? " forward " : " backward ") +
               Line.substr(3) + "\r\n";
    }
    if (Key == 'A' && Line.size() == 3 && Line[1] >= '1' && Line[1] <= '3' &&
        (Line[2] == '0' || Line[2] == '1'))
        return std::string("Action port ") + Line[1] + (Line[2] == '1' ? " on\r\n" : " off\r\n");
    return "?\r\n";
}

}  // namespace qarn::sim
