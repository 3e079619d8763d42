// qarn_controller_sim: a simulated Kelvane controller on a pseudo-terminal. It owns the master
// side, prints the slave's path ("PORT /dev/pts/N" on standard output; put the path in setting 0),
// and answers the terminal as the controller does. Commands on standard input, one a line, each
// answered by one line on standard output (bytes in the \xHH form of SimEscape.h):
//   port | received | clear | lines | loads | debug AAAA | mem AAAA HH HH ... | send BYTES
//   mode normal|silent|garbage | split N [MS] | stop-reading | resume-reading
//   hangup | hangup-after K | help | quit
// The same switches as options: --silent --garbage --split N --split-delay MS --stop-reading
// --hangup-after K --quiet --debug AAAA (stop at the debug prompt from the start) --mem
// AAAA=HH,HH,...
#include "tests/sim/SimController.h"
#include "tests/sim/SimEscape.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace qarn::sim {
namespace {

long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Garbage that a faulty line or controller adds in front of a reply: NULs, 8-bit bytes, an
// unknown sequence, a broken one and a lone ESC before a line end.
const std::string kGarbage = std::string("\x00\xb0\xe9\xff\x1b[5;1m\x00\x1bZ\x1b[?\x1b\r\n", 17);

class Simulator {
public:
    bool Start();
    int Run();
    void Configure(const std::vector<std::string>& Args);

private:
    // Raw bytes go out as they are, even from a silent or garbling controller.
    void Queue(const std::string& Bytes, bool Raw = false);
    void FlushDue();
    void ReadMaster();
    void HangUp();
    std::string Control(const std::string& Line);
    std::string SetMemory(std::istringstream& In);

    SimController mController;
    int mMaster = -1;
    int mSlaveKeep = -1;  // held open so the line never hangs up between connections
    std::string mPort;
    bool mSilent = false;
    bool mQuiet = false;  // no greeting on standard error (tests)
    bool mGarbage = false;
    bool mStopReading = false;
    long long mHangupAfter = -1;  // received bytes left before the line drops (-1: never)
    std::size_t mSplit = 0;
    int mSplitDelayMs = 20;
    struct Piece {
        std::string Bytes;
        long long NotBefore;
    };
    std::deque<Piece> mOut;
    long long mNextOut = 0;
};

bool Simulator::Start()
{
    mMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (mMaster < 0 || ::grantpt(mMaster) != 0 || ::unlockpt(mMaster) != 0) return false;
    const char* Name = ::ptsname(mMaster);
    if (!Name) return false;
    mPort = Name;
    // The line starts raw, so nothing sent before the terminal configures it is changed.
    mSlaveKeep = ::open(Name, O_RDWR | O_NOCTTY);
    if (mSlaveKeep < 0) return false;
    termios T{};
    ::tcgetattr(mSlaveKeep, &T);
    ::cfmakeraw(&T);
    ::tcsetattr(mSlaveKeep, TCSANOW, &T);
    ::fcntl(mMaster, F_SETFL, ::fcntl(mMaster, F_GETFL) | O_NONBLOCK);
    return true;
}

void Simulator::Configure(const std::vector<std::string>& Args)
{
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& A = Args[i];
        const bool HasValue = i + 1 < Args.size();
        if (A == "--silent")
            mSilent = true;
        else if (A == "--quiet")
            mQuiet = true;
        else if (A == "--garbage")
            mGarbage = true;
        else if (A == "--stop-reading")
            mStopReading = true;
        else if (A == "--split" && HasValue)
            mSplit = std::stoul(Args[++i]);
        else if (A == "--split-delay" && HasValue)
            mSplitDelayMs = std::stoi(Args[++i]);
        else if (A == "--hangup-after" && HasValue)
            mHangupAfter = std::stoll(Args[++i]);
        else if (A == "--debug" && HasValue)
            mController.StartInDebug(std::stoul(Args[++i], nullptr, 16));
        else if (A == "--mem" && HasValue) {
            std::string Spec = Args[++i];
            const std::size_t Eq = Spec.find('=');
            if (Eq == std::string::npos) continue;
            std::string Bytes;
            std::istringstream Values(Spec.substr(Eq + 1));
            for (std::string V; std::getline(Values, V, ',');)
                Bytes += static_cast<char>(std::stoul(V, nullptr, 16));
            mController.SetMemory(std::stoul(Spec.substr(0, Eq), nullptr, 16), Bytes);
        }
    }
}

void Simulator::Queue(const std::string& Bytes, bool Raw)
{
    if (Bytes.empty() || (mSilent && !Raw) || mMaster < 0) return;
    const std::string Out = mGarbage && !Raw ? kGarbage + Bytes : Bytes;
    if (mSplit == 0) {
        mOut.push_back({Out, 0});
        return;
    }
    // Pieces with a pause between, so the terminal reads the reply in several chunks.
    long long At = std::max(NowMs(), mNextOut);
    for (std::size_t i = 0; i < Out.size(); i += mSplit) {
        mOut.push_back({Out.substr(i, mSplit), At});
        At += mSplitDelayMs;
    }
    mNextOut = At;
}

void Simulator::FlushDue()
{
    while (!mOut.empty() && mMaster >= 0 && mOut.front().NotBefore <= NowMs()) {
        Piece& P = mOut.front();
        const ssize_t Put = ::write(mMaster, P.Bytes.data(), P.Bytes.size());
        if (Put < 0) return;  // full: try again on the next turn
        P.Bytes.erase(0, static_cast<std::size_t>(Put));
        if (P.Bytes.empty()) mOut.pop_front();
    }
}

void Simulator::HangUp()
{
    if (mMaster < 0) return;
    ::close(mMaster);
    ::close(mSlaveKeep);
    mMaster = mSlaveKeep = -1;
    mOut.clear();
}

void Simulator::ReadMaster()
{
    char Buffer[4096];
    std::size_t Max = sizeof Buffer;
    if (mHangupAfter >= 0) Max = std::min<std::size_t>(Max, static_cast<std::size_t>(mHangupAfter));
    if (Max == 0) {
        HangUp();
        return;
    }
    const ssize_t Got = ::read(mMaster, Buffer, Max);
    if (Got <= 0) return;
    Queue(mController.Receive(std::string_view(Buffer, static_cast<std::size_t>(Got))));
    if (mHangupAfter >= 0) {
        mHangupAfter -= Got;
        if (mHangupAfter == 0) HangUp();
    }
}

std::string Simulator::SetMemory(std::istringstream& In)
{
    std::string Address, Byte, Bytes;
    In >> Address;
    while (In >> Byte) Bytes += static_cast<char>(std::stoul(Byte, nullptr, 16));
    mController.SetMemory(std::stoul(Address, nullptr, 16), Bytes);
    return "OK";
}

std::string Simulator::Control(const std::string& Line)
{
    std::istringstream In(Line);
    std::string Word;
    In >> Word;
    try {
        if (Word == "port") return "PORT " + mPort;
        if (Word == "received") return "RECEIVED " + EscapeBytes(mController.Received());
        if (Word == "clear") return mController.ClearRecords(), "OK";
        if (Word == "loads") return "LOADS " + std::to_string(mController.LoadsCompleted());
        if (Word == "lines") {
            std::string Reply = "LINES " + std::to_string(mController.LoadedLines().size());
            for (const std::string& L : mController.LoadedLines()) Reply += " " + EscapeBytes(L);
            return Reply;
        }
        if (Word == "debug") {
            std::string Address;
            In >> Address;
            Queue(mController.EnterDebug(std::stoul(Address, nullptr, 16)));
            return "OK";
        }
        if (Word == "mem") return SetMemory(In);
        if (Word == "send") {
            std::string Bytes;
            In >> Bytes;
            Queue(UnescapeBytes(Bytes), true);
            return "OK";
        }
        if (Word == "mode") {
            std::string Mode;
            In >> Mode;
            mSilent = Mode == "silent";
            mGarbage = Mode == "garbage";
            return "OK";
        }
        if (Word == "split") {
            In >> mSplit;
            if (!(In >> mSplitDelayMs)) mSplitDelayMs = 20;
            return "OK";
        }
        if (Word == "stop-reading") return mStopReading = true, "OK";
        if (Word == "resume-reading") return mStopReading = false, "OK";
        if (Word == "hangup") return HangUp(), "OK";
        if (Word == "hangup-after") {
            In >> mHangupAfter;
            if (mHangupAfter == 0) HangUp();
            return "OK";
        }
        if (Word == "sync") return "OK";
        if (Word == "help")
            return "COMMANDS port received clear lines loads debug mem send mode split "
                   "stop-reading resume-reading hangup hangup-after quit";
    } catch (const std::exception&) {
        return "ERROR bad arguments";
    }
    return "ERROR unknown command";
}

int Simulator::Run()
{
    std::cout << "PORT " << mPort << std::endl;
    if (!mQuiet)
        std::cerr << "Simulated Kelvane controller on " << mPort
                  << ": put this port in setting 0. Type help for the commands." << std::endl;
    std::string Input;
    for (;;) {
        pollfd P[2] = {{STDIN_FILENO, POLLIN, 0}, {mMaster, 0, 0}};
        if (mMaster >= 0 && !mStopReading) P[1].events = POLLIN;
        int Wait = 200;
        if (!mOut.empty()) Wait = static_cast<int>(std::max(0LL, mOut.front().NotBefore - NowMs()));
        if (!mOut.empty() && Wait == 0) Wait = 5;
        ::poll(P, mMaster >= 0 ? 2 : 1, Wait);
        if (P[0].revents & (POLLIN | POLLHUP)) {
            char Buffer[4096];
            const ssize_t Got = ::read(STDIN_FILENO, Buffer, sizeof Buffer);
            if (Got <= 0) return 0;  // the one who started us has gone
            Input.append(Buffer, static_cast<std::size_t>(Got));
            for (std::size_t End; (End = Input.find('\n')) != std::string::npos;) {
                std::string Line = Input.substr(0, End);
                Input.erase(0, End + 1);
                if (!Line.empty() && Line.back() == '\r') Line.pop_back();
                if (Line == "quit") return 0;
                if (Line.empty()) continue;
                std::cout << Control(Line) << std::endl;
            }
        }
        if (mMaster >= 0 && (P[1].revents & POLLIN)) ReadMaster();
        FlushDue();
    }
}

}  // namespace
}  // namespace qarn::sim

int main(int argc, char** argv)
{
    qarn::sim::Simulator Sim;
    if (!Sim.Start()) {
        std::fprintf(stderr, "qarn_controller_sim: cannot make a pseudo-terminal: %s\n",
                     std::strerror(errno));
        return 1;
    }
    Sim.Configure(std::vector<std::string>(argv + 1, argv + argc));
    return Sim.Run();
}
