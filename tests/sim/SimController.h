// The controller's side of the serial protocol, as a model of bytes: it takes what the
// terminal sends and answers as the controller does. The connection start, the manual commands,
// the debug prompt with its code address, memory reads at the prompt and the load command of a
// download are understood; every byte received and every program line loaded is recorded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qarn::sim {

class SimController {
public:
    SimController();

    // Takes received bytes; returns the bytes the controller answers with.
    std::string Receive(std::string_view Bytes);

    // Stops at the debug prompt at the code address: shows "[hhhh]" and the prompt.
    std::string EnterDebug(unsigned Address);
    // Debug mode without showing anything yet (the next blank line shows the prompt).
    void StartInDebug(unsigned Address);
    void SetMemory(unsigned Address, std::string_view Bytes);

    const std::string& Received() const { return mReceived; }
    // The program lines of the downloads so far, each without its CR LF.
    const std::vector<std::string>& LoadedLines() const { return mLoadedLines; }
    int LoadsCompleted() const { return mLoadsCompleted; }
    bool InDebug() const { return mMode == Mode::Debug; }
    void ClearRecords();

    // The prompt text and the reply to a memory read (exposed for tests and by-hand use).
    static std::string DebugPromptText(unsigned Address);
    std::string MemoryReply(unsigned Address) const;

private:
    enum class Mode { Normal, Debug, Load };
    std::string Command(const std::string& Line);
    std::string DebugCommand(const std::string& Line);
    std::string ManualCommand(const std::string& Line);
    std::string ReceiveLoadByte(char C);

    Mode mMode = Mode::Normal;
    Mode mModeBeforeLoad = Mode::Normal;
    unsigned mCodeAddress = 0;
    bool mPromptShown = false;  // the current stop has been shown (a blank line then steps)
    std::string mLine;
    std::string mLoadLine;
    std::string mReceived;
    std::vector<std::string> mLoadedLines;
    int mLoadsCompleted = 0;
    int mLinesThisLoad = 0;
    std::array<std::uint8_t, 65536> mMemory{};
};

}  // namespace qarn::sim
