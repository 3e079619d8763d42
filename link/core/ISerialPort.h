// The serial device as the controller link sees it: open by name, line settings, time-outs,
// reads that never wait, whole writes, drain and close. SerialPort realises it with termios;
// RecordingSerialPort stands in for it in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qarn::link {

// Why an open failed; the comms module turns these into its failure codes and texts.
enum class PortOpenError {
    None,
    NotFound,      // no such device
    Busy,          // another program holds the port
    NoPermission,  // the user may not open it
    NotSerial,     // the name exists but is no serial (tty character) device
    NoMemory,      // the system is out of memory
    NotPresent,    // the device exists but its hardware does not answer
    Other,
};

// The line settings record: speed, frame and the flow-control flag word (the bit layout the
// comms module masks: 0 binary, 1 parity check, 2 CTS flow, 3 DSR flow, 4-5 DTR control,
// 6 DSR sensitivity, 7 continue on XOFF, 8 XON/XOFF output, 9 XON/XOFF input, 10 error
// character, 11 NUL stripping, 12-13 RTS control, 14 abort on error).
struct PortLineSettings {
    std::uint32_t BaudRate = 0;
    std::uint32_t Flags = 0;
    std::uint8_t ByteSize = 8;
    std::uint8_t Parity = 0;    // 0 none, 1 odd, 2 even
    std::uint8_t StopBits = 0;  // 0 one, 2 two
    bool operator==(const PortLineSettings&) const = default;
};

// The five time-out values of a port (milliseconds). ReadIntervalTimeout 0xFFFFFFFF with the
// other four 0 makes a read return at once with what has arrived.
struct PortTimeouts {
    std::uint32_t ReadIntervalTimeout = 0;
    std::uint32_t ReadTotalTimeoutMultiplier = 0;
    std::uint32_t ReadTotalTimeoutConstant = 0;
    std::uint32_t WriteTotalTimeoutMultiplier = 0;
    std::uint32_t WriteTotalTimeoutConstant = 0;
    bool operator==(const PortTimeouts&) const = default;
};

inline constexpr std::uint32_t kReadReturnsAtOnce = 0xFFFFFFFFu;

// The outcome of one read: Ok is false when the link failed (hang-up, device error); a read
// that found nothing is Ok with Count 0.
struct PortReadResult {
    bool Ok = false;
    std::size_t Count = 0;
};

class ISerialPort {
public:
    virtual ~ISerialPort() = default;
    // Opens and locks the device; the name is the device path (or a name the port maps to one).
    virtual PortOpenError Open(const std::string& Name) = 0;
    virtual bool GetLineSettings(PortLineSettings& Settings) = 0;
    virtual bool SetLineSettings(const PortLineSettings& Settings) = 0;
    virtual bool GetTimeouts(PortTimeouts& Timeouts) = 0;
    virtual bool SetTimeouts(const PortTimeouts& Timeouts) = 0;
    // Takes what has arrived, at most Max bytes, without waiting.
    virtual PortReadResult Read(char* Buffer, std::size_t Max) = 0;
    // Writes all Size bytes (waiting a bounded time for room); the count written, which is
    // Size on success and 0 when the bytes could not all be taken.
    virtual std::size_t Write(const char* Bytes, std::size_t Size) = 0;
    // Waits (a bounded time) until queued output has gone out.
    virtual bool Drain() = 0;
    // Bytes written but not yet sent on the wire, without waiting; 0 when the device cannot
    // tell.
    virtual std::size_t OutputPending() { return 0; }
    // Releases the lock and closes the device; true when the close succeeded.
    virtual bool Close() = 0;
    // A few words on the last failure, for messages.
    virtual std::string LastError() const = 0;
};

}  // namespace qarn::link
