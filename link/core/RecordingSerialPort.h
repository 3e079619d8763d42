// A serial port for tests: it records every call and every byte written, hands out the chunks
// a test queued for reading, and fails where the test says. The state lives in a FakeLine the
// test keeps, so it can be read after the port has been closed and released.
#pragma once

#include "link/core/ISerialPort.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace qarn::link {

struct FakeLine {
    // What the port was asked.
    std::vector<std::string> OpenedNames;
    std::vector<std::string> Writes;  // one entry per write call that was taken
    std::string Written;              // all bytes taken, in order
    std::vector<PortTimeouts> TimeoutWrites;
    std::vector<PortLineSettings> LineWrites;
    int Drains = 0;
    int Closes = 0;
    bool IsOpen = false;

    // What the port does.
    std::deque<std::string> ToRead;  // one chunk per read (longer chunks over several reads)
    PortOpenError OpenResult = PortOpenError::None;
    PortLineSettings Line{4800, 0xFFFFFFFFu, 7, 2, 2};
    PortTimeouts Timeouts{10, 20, 30, 40, 50};
    bool HungUp = false;           // every read fails
    bool WritesFail = false;       // every write takes nothing
    int WritesBeforeFailure = -1;  // after this many taken writes, writes fail (-1: never)
    bool GetLineFails = false;
    bool SetLineFails = false;
    bool GetTimeoutsFails = false;
    bool SetTimeoutsFails = false;
    bool CloseFails = false;
};

class RecordingSerialPort : public ISerialPort {
public:
    explicit RecordingSerialPort(std::shared_ptr<FakeLine> Line) : mLine(std::move(Line)) {}
    ~RecordingSerialPort() override;

    PortOpenError Open(const std::string& Name) override;
    bool GetLineSettings(PortLineSettings& Settings) override;
    bool SetLineSettings(const PortLineSettings& Settings) override;
    bool GetTimeouts(PortTimeouts& Timeouts) override;
    bool SetTimeouts(const PortTimeouts& Timeouts) override;
    PortReadResult Read(char* Buffer, std::size_t Max) override;
    std::size_t Write(const char* Bytes, std::size_t Size) override;
    bool Drain() override;
    bool Close() override;
    std::string LastError() const override { return mLine->HungUp ? "hung up" : "failed"; }

private:
    std::shared_ptr<FakeLine> mLine;
};

}  // namespace qarn::link
