/*
 * Runs the simulator program with pipes as its standard input and output, and turns method calls
 * into a line protocol. The constructor spawns it and takes the greeting line with the port path;
 * after that Command writes one line and reads one reply, so requests and answers pair up by order
 * alone. The other calls build on Command, and bytes cross the pipe in escaped or hex form.
 * ReadLine and WaitUntil measure their limits against NowMs. The destructor asks the child to
 * quit, then reaps it.
 */
#include "tests/sim/SimulatedController.h"

#include "tests/sim/SimEscape.h"

#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace qarn::sim {

namespace {

// Steady clock, so a change of the system time neither shortens nor stretches a deadline.
long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Two spaces in a row yield an empty word between them, but a space at the very end adds none.
std::vector<std::string> Words(const std::string& Line)
{
    std::vector<std::string> Out;
    std::size_t At = 0;
    while (At < Line.size()) {
        const std::size_t End = Line.find(' ', At);
        Out.push_back(Line.substr(At, End == std::string::npos ? std::string::npos : End - At));
        if (End == std::string::npos) break;
        At = End + 1;
    }
    return Out;
}

}  // namespace

SimulatedController::SimulatedController(const std::vector<std::string>& Options)
{
    int In[2], Out[2];
    if (::pipe(In) != 0) return;
    if (::pipe(Out) != 0) {
        ::close(In[0]);
        ::close(In[1]);
        return;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, In[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Out[1], STDOUT_FILENO);
    // The child must not keep the write end of its own input, or it would never see end of file
    // there.
    posix_spawn_file_actions_addclose(&Actions, In[1]);
    posix_spawn_file_actions_addclose(&Actions, Out[0]);
    const std::string Program = std::string(QARN_PROGRAM_DIR) + "/qarn_controller_sim";
    std::vector<std::string> Args{Program, "--quiet"};
    Args.insert(Args.end(), Options.begin(), Options.end());
    std::vector<char*> Argv;
    // These pointers lead into the strings of Args, which must stay unchanged until the spawn.
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    const int Spawned =
        ::posix_spawn(&mPid, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
    // The parent gives up the child's ends even when the spawn failed. With Out[1] closed here, a
    // child that exits shows up in ReadLine as end of file instead of a full timeout.
    posix_spawn_file_actions_destroy(&Actions);
    ::close(In[0]);
    ::close(Out[1]);
    mToSim = In[1];
    mFromSim = Out[0];
    if (Spawned != 0) {
        mPid = -1;
        return;
    }
    // Taking the greeting here keeps it from being read as the reply to the first command. Without
    // it mPort stays empty and Started() is false.
    const std::string First = ReadLine(5000);
    if (First.rfind("PORT ", 0) == 0) mPort = First.substr(5);
}

SimulatedController::~SimulatedController()
{
    if (mToSim >= 0) {
        const char Quit[] = "quit\n";
        [[maybe_unused]] const ssize_t Ignored = ::write(mToSim, Quit, sizeof Quit - 1);
        ::close(mToSim);
    }
    if (mPid > 0) {
        // The simulator ends when its input closes; one that does not is stopped.
        for (int i = 0; i < 200; ++i) {
            // Polls for about one second (200 times 5 ms). Setting mPid to -1 records that the
            // child is reaped, so the kill below is skipped.
            if (::waitpid(mPid, nullptr, WNOHANG) == mPid) {
                mPid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (mPid > 0) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
    }
    if (mFromSim >= 0) ::close(mFromSim);
}

// Bytes after the newline stay in mBuffer for the next call. An empty result can mean timeout, end
// of file or an empty line.
std::string SimulatedController::ReadLine(int TimeoutMs)
{
    const long long Deadline = NowMs() + TimeoutMs;
    for (;;) {
        const std::size_t End = mBuffer.find('\n');
        if (End != std::string::npos) {
            std::string Line = mBuffer.substr(0, End);
            mBuffer.erase(0, End + 1);
            return Line;
        }
        const long long Left = Deadline - NowMs();
        if (Left <= 0 || mFromSim < 0) return {};
        pollfd P{mFromSim, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the deadline decides.
        if (::poll(&P, 1, static_cast<int>(Left)) <= 0) continue;
        char Buffer[65536];
        const ssize_t Got = ::read(mFromSim, Buffer, sizeof Buffer);
        if (Got <= 0) return {};
        mBuffer.append(Buffer, static_cast<std::size_t>(Got));
    }
}

std::string SimulatedController::Command(const std::string& Line)
{
    if (mToSim < 0) return {};
    const std::string Text = Line + "\n";
    if (::write(mToSim, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size())) return {};
    return ReadLine(5000);
}

std::string SimulatedController::Received()
{
    const std::string Reply = Command("received");
    if (Reply.rfind("RECEIVED", 0) != 0) return {};
    // "RECEIVED " is 9 characters, so a reply of just that length means no bytes yet.
    return Reply.size() > 9 ? UnescapeBytes(Reply.substr(9)) : std::string();
}

std::vector<std::string> SimulatedController::LoadedLines()
{
    std::vector<std::string> Lines;
    const std::vector<std::string> W = Words(Command("lines"));
    for (std::size_t i = 2; i < W.size(); ++i) Lines.push_back(UnescapeBytes(W[i]));
    return Lines;
}

void SimulatedController::EnterDebug(unsigned Address)
{
    // Only the low 16 bits count: 0x12345 is sent as "debug 2345".
    char Text[16];
    std::snprintf(Text, sizeof Text, "debug %04X", Address & 0xFFFF);
    Command(Text);
}

void SimulatedController::SetMemory(unsigned Address, const std::string& Bytes)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "mem %04X", Address & 0xFFFF);
    std::string Line = Text;
    // Unsigned, so that byte E9 prints as E9 and not as a sign-extended FFFFFFE9.
    for (unsigned char C : Bytes) {
        std::snprintf(Text, sizeof Text, " %02X", C);
        Line += Text;
    }
    Command(Line);
}

void SimulatedController::Send(const std::string& Bytes)
{
    Command("send " + EscapeBytes(Bytes));
}

bool SimulatedController::WaitUntil(const std::function<bool()>& Condition, int TimeoutMs)
{
    const long long Deadline = NowMs() + TimeoutMs;
    for (;;) {
        // Pump runs before each test, so the condition sees the effect of events just handled, and
        // is tested at least once even with a limit of 0.
        if (Pump) Pump();
        if (Condition()) return true;
        if (NowMs() > Deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool SimulatedController::WaitForReceived(const std::string& Bytes, bool Exact, int TimeoutMs)
{
    return WaitUntil(
        [&] {
            const std::string Got = Received();
            if (Exact) return Got == Bytes;
            // The size test comes first because the subtraction below would wrap when fewer bytes
            // have arrived than are expected.
            return Got.size() >= Bytes.size() &&
                   Got.compare(Got.size() - Bytes.size(), Bytes.size(), Bytes) == 0;
        },
        TimeoutMs);
}

}  // namespace qarn::sim
