// For tests: starts the simulated controller (build/qarn_controller_sim) as a child process with
// its control channel on pipes, gives its port path, and asks it what it received, what it
// loaded, and to misbehave. Every wait has a time limit and turns the caller's event loop
// (the Pump), so a terminal window keeps polling meanwhile.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qarn::sim {

class SimulatedController {
public:
    // Starts the simulator with the given options (see SimMain.cpp).
    explicit SimulatedController(const std::vector<std::string>& Options = {});
    ~SimulatedController();
    SimulatedController(const SimulatedController&) = delete;
    SimulatedController& operator=(const SimulatedController&) = delete;

    bool Started() const { return !mPort.empty(); }
    const std::string& Port() const { return mPort; }

    // One control command and its reply line ("" when the simulator did not answer in time).
    std::string Command(const std::string& Line);
    // Everything the controller has received (since the start or the last Clear).
    std::string Received();
    std::vector<std::string> LoadedLines();
    void Clear() { Command("clear"); }
    void EnterDebug(unsigned Address);
    void SetMemory(unsigned Address, const std::string& Bytes);
    // Sends bytes to the terminal as the controller.
    void Send(const std::string& Bytes);
    void HangUp() { Command("hangup"); }

    // Waits until Received() ends with (or equals, when Exact) the bytes; true when it did.
    bool WaitForReceived(const std::string& Bytes, bool Exact = false, int TimeoutMs = 5000);
    // Waits until the condition holds; true when it did.
    bool WaitUntil(const std::function<bool()>& Condition, int TimeoutMs = 5000);

    // Run while waiting (tests of windows pass one that processes the Qt events).
    std::function<void()> Pump;

private:
    std::string ReadLine(int TimeoutMs);

    pid_t mPid = -1;
    int mToSim = -1;
    int mFromSim = -1;
    std::string mPort;
    std::string mBuffer;
};

}  // namespace qarn::sim
