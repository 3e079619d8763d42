/*
 * Drives a tty through one descriptor, mFd, where -1 means closed. Open has to succeed first: it
 * takes the device through the type checks and the lock and only then sets mFd. Line settings and
 * time-outs both live in the device's termios, so each setter reads it, changes its own fields and
 * writes it back. The descriptor stays non-blocking, so waiting is done with poll and deadlines,
 * and Fail turns errno into the text that LastError returns.
 */
#include "link/core/SerialPort.h"

#include "compiler/NoCase.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qarn::link {

namespace {

// Flag word bits the termios realisation maps (the rest have no POSIX counterpart).
constexpr std::uint32_t kParityCheck = 1u << 1;
constexpr std::uint32_t kCtsFlow = 1u << 2;
constexpr std::uint32_t kOutX = 1u << 8;
constexpr std::uint32_t kInX = 1u << 9;
// The RTS mode is a two-bit field, so it is compared under kRtsMask: 0x2000 is the handshake,
// while 0x3000 has the same upper bit set but is another mode.
constexpr std::uint32_t kRtsHandshake = 2u << 12;
constexpr std::uint32_t kRtsMask = 3u << 12;
constexpr std::uint32_t kBinary = 1u;

struct BaudPair {
    std::uint32_t Rate;
    speed_t Code;
};
constexpr BaudPair kBauds[] = {{1200, B1200},   {2400, B2400},     {4800, B4800},
                               {9600, B9600},   {19200, B19200},   {38400, B38400},
                               {57600, B57600}, {115200, B115200}, {230400, B230400}};

// A rate outside the table falls back silently: asking for 14400 sets 9600.
speed_t BaudCode(std::uint32_t Rate)
{
    for (const BaudPair& B : kBauds)
        if (B.Rate == Rate) return B.Code;
    return B9600;
}

// Returns 0 when the line runs at a speed the table does not list.
std::uint32_t BaudRate(speed_t Code)
{
    for (const BaudPair& B : kBauds)
        if (B.Code == Code) return B.Rate;
    return 0;
}

PortOpenError OpenErrorOf(int Error)
{
    switch (Error) {
        case ENOENT:
        case ENOTDIR:
            return PortOpenError::NotFound;
        case EBUSY:
        case EWOULDBLOCK:
            return PortOpenError::Busy;
        case EACCES:
        case EPERM:
        case EROFS:
            return PortOpenError::NoPermission;
        case ENOMEM:
            return PortOpenError::NoMemory;
        case ENXIO:
        case ENODEV:
        case EIO:
            return PortOpenError::NotPresent;
        default:
            return PortOpenError::Other;
    }
}

// The steady clock keeps the write and drain deadlines unaffected by changes to the system time.
long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string SerialDevicePath(const std::string& PortName)
{
    std::string Name = PortName;
    if (!Name.empty() && Name.back() == ':') Name.pop_back();
    // Four to six characters leave room for one to three digits after "COM". Each rejection
    // returns PortName, not Name, so a path keeps its final ":".
    if (Name.size() < 4 || Name.size() > 6 || !StartsWithNoCase(Name, "COM")) return PortName;
    int Number = 0;
    for (std::size_t i = 3; i < Name.size(); ++i) {
        if (Name[i] < '0' || Name[i] > '9') return PortName;
        Number = Number * 10 + (Name[i] - '0');
    }
    if (Number < 1 || Number > 256) return PortName;
    // "COM3:" loses its colon, gives Number 3 and becomes /dev/ttyS2.
    return "/dev/ttyS" + std::to_string(Number - 1);
}

SerialPort::~SerialPort()
{
    if (mFd >= 0) Close();
}

// Reads errno, so it must run straight after the failed call, before a clean-up such as close can
// change it.
bool SerialPort::Fail(const char* What)
{
    (void)What;
    mLastError = std::strerror(errno);
    return false;
}

PortOpenError SerialPort::Open(const std::string& Name)
{
    if (mFd >= 0) Close();
    const std::string Path = SerialDevicePath(Name);
    // Only a character device is opened: opening anything else (a fifo, a disk) could block or
    // do harm, and it is no port in any case.
    struct stat Info {};
    if (::stat(Path.c_str(), &Info) != 0) {
        const int Error = errno;
        Fail("open");
        return OpenErrorOf(Error);
    }
    if (!S_ISCHR(Info.st_mode)) {
        mLastError = "Not a serial device";
        return PortOpenError::NotSerial;
    }
    // O_NONBLOCK keeps the open from waiting for a carrier and later makes a full output queue
    // return EAGAIN, which Write relies on. O_NOCTTY keeps the port from becoming the controlling
    // terminal.
    const int Fd = ::open(Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        const int Error = errno;
        Fail("open");
        return OpenErrorOf(Error);
    }
    if (!::isatty(Fd)) {
        ::close(Fd);
        mLastError = "Not a serial device";
        return PortOpenError::NotSerial;
    }
    // The lock is advisory: it keeps out only programs that also use flock on the device. LOCK_NB
    // reports a held lock at once instead of waiting for it.
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        const int Error = errno;
        Fail("lock");
        ::close(Fd);
        return Error == EWOULDBLOCK ? PortOpenError::Busy : OpenErrorOf(Error);
    }
    // Set last, so each failed path above leaves the object closed.
    mFd = Fd;
    mLastError.clear();
    return PortOpenError::None;
}

bool SerialPort::GetLineSettings(PortLineSettings& Settings)
{
    termios T{};
    if (mFd < 0 || ::tcgetattr(mFd, &T) != 0) return Fail("tcgetattr");
    Settings.BaudRate = BaudRate(cfgetospeed(&T));
    const tcflag_t Size = T.c_cflag & CSIZE;
    Settings.ByteSize = Size == CS5 ? 5 : Size == CS6 ? 6 : Size == CS7 ? 7 : 8;
    Settings.Parity = (T.c_cflag & PARENB) ? ((T.c_cflag & PARODD) ? 1 : 2) : 0;
    Settings.StopBits = (T.c_cflag & CSTOPB) ? 2 : 0;
    std::uint32_t Flags = kBinary;
    if (T.c_iflag & INPCK) Flags |= kParityCheck;
    if (T.c_iflag & IXON) Flags |= kOutX;
    if (T.c_iflag & IXOFF) Flags |= kInX;
    // CRTSCTS covers both directions, so settings written with only one of these two flags read
    // back with both.
    if (T.c_cflag & CRTSCTS) Flags |= kCtsFlow | kRtsHandshake;
    Settings.Flags = Flags;
    return true;
}

// Call this before SetTimeouts: cfmakeraw also resets VMIN and VTIME, which would undo time-outs
// set earlier.
bool SerialPort::SetLineSettings(const PortLineSettings& Settings)
{
    termios T{};
    if (mFd < 0 || ::tcgetattr(mFd, &T) != 0) return Fail("tcgetattr");
    // Raw mode always: the controller's bytes pass unchanged in both directions.
    cfmakeraw(&T);
    T.c_cflag |= CLOCAL | CREAD;
    // The lines below only add bits, so old size, parity, stop and flow bits must be cleared
    // first; otherwise a leftover PARODD would turn even parity into odd.
    T.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    const std::uint8_t Size = Settings.ByteSize;
    T.c_cflag |= Size == 5 ? CS5 : Size == 6 ? CS6 : Size == 7 ? CS7 : CS8;
    // 1 selects odd parity and any other non-zero value even, which GetLineSettings reports as 2.
    if (Settings.Parity != 0) T.c_cflag |= PARENB | (Settings.Parity == 1 ? PARODD : 0);
    if (Settings.StopBits == 2) T.c_cflag |= CSTOPB;
    T.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
    if (Settings.Flags & kParityCheck) T.c_iflag |= INPCK;
    if (Settings.Flags & kOutX) T.c_iflag |= IXON;
    if (Settings.Flags & kInX) T.c_iflag |= IXOFF;
    if ((Settings.Flags & kCtsFlow) || (Settings.Flags & kRtsMask) == kRtsHandshake)
        T.c_cflag |= CRTSCTS;
    cfsetispeed(&T, BaudCode(Settings.BaudRate));
    cfsetospeed(&T, BaudCode(Settings.BaudRate));
    if (::tcsetattr(mFd, TCSANOW, &T) != 0) return Fail("tcsetattr");
    return true;
}

bool SerialPort::GetTimeouts(PortTimeouts& Timeouts)
{
    // The read time-outs live in VMIN and VTIME; writes never have a limit of their own here.
    termios T{};
    if (mFd < 0 || ::tcgetattr(mFd, &T) != 0) return Fail("tcgetattr");
    Timeouts = PortTimeouts{};
    // Mirrors the three cases of SetTimeouts. VTIME counts tenths of a second, so VMIN 0 with
    // VTIME 25 reads back as a total of 2500 ms.
    if (T.c_cc[VMIN] == 0 && T.c_cc[VTIME] == 0) {
        Timeouts.ReadIntervalTimeout = kReadReturnsAtOnce;
    } else if (T.c_cc[VMIN] == 0) {
        Timeouts.ReadTotalTimeoutConstant = T.c_cc[VTIME] * 100u;
    } else {
        Timeouts.ReadIntervalTimeout = T.c_cc[VTIME] * 100u;
    }
    return true;
}

bool SerialPort::SetTimeouts(const PortTimeouts& Timeouts)
{
    termios T{};
    if (mFd < 0 || ::tcgetattr(mFd, &T) != 0) return Fail("tcgetattr");
    // Rounds down to tenths and caps at what cc_t holds: 2550 ms becomes 25, and anything above
    // 25500 ms becomes 255.
    const auto Tenths = [](std::uint32_t Ms) {
        return static_cast<cc_t>(Ms / 100u > 255u ? 255u : Ms / 100u);
    };
    if (Timeouts.ReadIntervalTimeout == kReadReturnsAtOnce) {
        T.c_cc[VMIN] = 0;
        T.c_cc[VTIME] = 0;
    } else if (Timeouts.ReadIntervalTimeout == 0 && Timeouts.ReadTotalTimeoutConstant != 0) {
        T.c_cc[VMIN] = 0;
        T.c_cc[VTIME] = Tenths(Timeouts.ReadTotalTimeoutConstant);
    } else {
        // VMIN 1 makes VTIME a gap between bytes that starts counting after the first one, not a
        // limit on the whole read.
        T.c_cc[VMIN] = 1;
        T.c_cc[VTIME] = Tenths(Timeouts.ReadIntervalTimeout);
    }
    if (::tcsetattr(mFd, TCSANOW, &T) != 0) return Fail("tcsetattr");
    return true;
}

// {true, 0} means the line is alive but idle, while a default result ends the link. Max must be
// above 0, because a read of no bytes is taken for a hang-up.
PortReadResult SerialPort::Read(char* Buffer, std::size_t Max)
{
    if (mFd < 0) return {};
    pollfd P{mFd, POLLIN, 0};
    // Polling first tells idle from hung up: with VMIN and VTIME both 0, a read on a quiet line
    // can also return 0.
    const int Ready = ::poll(&P, 1, 0);
    if (Ready < 0) {
        if (errno == EINTR) return {true, 0};
        Fail("poll");
        return {};
    }
    if (Ready == 0) return {true, 0};  // nothing has arrived
    if (P.revents & (POLLERR | POLLNVAL)) {
        mLastError = "The line to the controller was lost (device error)";
        return {};
    }
    // A hang-up is reported here only when no input is left; with POLLIN also set, the remaining
    // bytes are read first.
    if (!(P.revents & POLLIN)) {
        mLastError = "The line to the controller was hung up";
        return {};
    }
    const ssize_t Got = ::read(mFd, Buffer, Max);
    if (Got > 0) return {true, static_cast<std::size_t>(Got)};
    if (Got == 0) {
        // Readable but no bytes: the other end has hung up.
        mLastError = "The line to the controller was hung up";
        return {};
    }
    if (errno == EAGAIN || errno == EINTR) return {true, 0};
    Fail("read");
    return {};
}

// TimeoutMs must not be negative, since poll would then wait without limit. A line that is
// writable but also hung up counts as not writable.
bool SerialPort::WaitWritable(int TimeoutMs)
{
    pollfd P{mFd, POLLOUT, 0};
    const int Ready = ::poll(&P, 1, TimeoutMs);
    if (Ready <= 0) return false;
    return (P.revents & POLLOUT) && !(P.revents & (POLLERR | POLLHUP | POLLNVAL));
}

std::size_t SerialPort::Write(const char* Bytes, std::size_t Size)
{
    if (mFd < 0 || Size == 0) return 0;
    // One deadline covers the whole buffer and is not renewed by progress: with 2000 ms allowed
    // and 1500 ms used, the next wait gets at most 500 ms.
    const long long Deadline = NowMs() + WriteWaitMs;
    std::size_t Done = 0;
    while (Done < Size) {
        const ssize_t Put = ::write(mFd, Bytes + Done, Size - Done);
        if (Put > 0) {
            Done += static_cast<std::size_t>(Put);
            continue;
        }
        if (Put < 0 && errno != EAGAIN && errno != EINTR) {
            Fail("write");
            // The result is all or nothing: 0 comes back even when Done bytes have already been
            // handed to the device.
            return 0;
        }
        const long long Left = Deadline - NowMs();
        if (Left <= 0 || !WaitWritable(static_cast<int>(Left))) {
            mLastError = "The device took no more bytes";
            return 0;
        }
    }
    return Done;
}

bool SerialPort::Drain()
{
    if (mFd < 0) return false;
    // tcdrain could wait for ever on a line whose other end stopped reading: wait for the
    // output queue to empty a bounded time, then drop what is left.
    const long long Deadline = NowMs() + DrainWaitMs;
    for (;;) {
        int Queued = 0;
        if (::ioctl(mFd, TIOCOUTQ, &Queued) != 0) return Fail("drain");
        if (Queued <= 0) return true;
        // Tested after the queue, so output that has just gone still counts as success at the
        // deadline.
        if (NowMs() >= Deadline) break;
        ::usleep(2000);
    }
    ::tcflush(mFd, TCOFLUSH);
    mLastError = "Output was dropped";
    return false;
}

std::size_t SerialPort::OutputPending()
{
    int Queued = 0;
    // A closed port or a failed query reads as 0, so 0 alone does not prove that the bytes were
    // sent.
    if (mFd < 0 || ::ioctl(mFd, TIOCOUTQ, &Queued) != 0 || Queued < 0) return 0;
    return static_cast<std::size_t>(Queued);
}

bool SerialPort::Close()
{
    if (mFd < 0) return false;
    ::flock(mFd, LOCK_UN);
    const int Result = ::close(mFd);
    // Cleared even when close fails: the number may already be free for reuse, and a second close
    // could hit another file.
    mFd = -1;
    if (Result != 0) return Fail("close");
    return true;
}

}  // namespace qarn::link
