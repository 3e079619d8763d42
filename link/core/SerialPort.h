// The serial port on a POSIX system: a tty character device opened with O_NOCTTY, locked with
// flock, raw mode (no CR/LF translation, no echo, no canonical input), reads that never wait,
// whole writes with a bounded wait for room, and a bounded drain before the close.
#pragma once

#include "link/core/ISerialPort.h"

#include <termios.h>

namespace qarn::link {

// The device a port name opens: "COMn" (any letter case, an optional ":" after it) names the
// n-th serial device, /dev/ttyS(n-1), so settings written for COM ports keep working; any other
// name is a path and is opened as written.
std::string SerialDevicePath(const std::string& PortName);

class SerialPort : public ISerialPort {
public:
    SerialPort() = default;
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    PortOpenError Open(const std::string& Name) override;
    bool GetLineSettings(PortLineSettings& Settings) override;
    bool SetLineSettings(const PortLineSettings& Settings) override;
    bool GetTimeouts(PortTimeouts& Timeouts) override;
    bool SetTimeouts(const PortTimeouts& Timeouts) override;
    PortReadResult Read(char* Buffer, std::size_t Max) override;
    std::size_t Write(const char* Bytes, std::size_t Size) override;
    bool Drain() override;
    std::size_t OutputPending() override;
    bool Close() override;
    std::string LastError() const override { return mLastError; }

    // The longest a write waits for the device to take its bytes, and a drain for them to go.
    int WriteWaitMs = 2000;
    int DrainWaitMs = 1000;
    int Handle() const { return mFd; }

private:
    bool Fail(const char* What);
    bool WaitWritable(int TimeoutMs);

    int mFd = -1;
    std::string mLastError;
};

}  // namespace qarn::link
