// Every text the system sends to the controller, and the controller's own texts it relies on.
// CR is character 13, LF character 10; n is the single digit of a motor, servo or port.
#pragma once

#include <string>
#include <string_view>

namespace qarn::link {

inline constexpr char CR = '\r';
inline constexpr char LF = '\n';
inline constexpr char ESC = '\x1b';

// The controller's debug prompt; it is sent followed by a blank and ESC "[D", so the screen then
// ends with exactly these 61 characters.
inline constexpr std::string_view kDebugPrompt =
    "*Debug Mode*  Go,eXit,Mem,Reset,Alter,Jump or <CR> to Step ->";
// The end of a memory-read reply.
inline constexpr std::string_view kMemoryReplyEnd = "-> \x1b[D";

// The connection start: "]" CR "W" CR as four keystrokes, then CR after a turn of the loop.
inline constexpr int kConnectionStartKeys[] = {93, 13, 87, 13};
inline constexpr int kConnectionStartLastKey = 13;

// Motors 1 to 4: speed 0 to 100 in three digits. Servos 1 and 2: position 0 to 90 in two digits.
std::string MotorForward(int Motor, int Speed);   // "M" n "F" ddd CR
std::string MotorBackward(int Motor, int Speed);  // "M" n "B" ddd CR
std::string MotorOff(int Motor);                  // "M" n "F000" CR
std::string ServoForward(int Servo, int Position);
std::string ServoBackward(int Servo, int Position);
std::string ServoCentre(int Servo);         // "S" n "F00" CR
std::string ActionPort(int Port, bool On);  // "A" n "1" CR / "A" n "0" CR

inline const std::string kRunCommand = "G\r";
inline const std::string kScanStartCommand = "R\r";
inline const std::string kScanStopCommand = "\r";
// The Stop button's three writes, sent even at the debug prompt.
inline const std::string kStopCommands[] = {"X\r", "Z\r", "\r"};

// The download's framing: the stop as one write, the load command, and the end command; each
// program line goes out followed by CR LF.
inline const std::string kDownloadStop = "X\rZ\r";
inline const std::string kDownloadLoad = "L";
inline const std::string kDownloadEnd = "]\r";
inline const std::string kLineEnd = "\r\n";

// A memory read at the debug prompt: "M", the address in four upper-case hexadecimal digits
// (the low 16 bits), CR.
std::string MemoryRead(unsigned Address);

}  // namespace qarn::link
