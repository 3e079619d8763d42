/*
 * Writes a log through mFile into a temporary file and renames it to the chosen name at the end.
 * Open starts it, Write appends, and End, a failed Write or the destructor all lead to Finish,
 * which closes and renames. A non-null mFile marks a running log.
 */
#include "link/core/SessionLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qarn::link {

SessionLog::~SessionLog()
{
    if (mFile) Finish();
}

bool SessionLog::Open(const std::string& FileName, std::string_view FirstLine)
{
    // A log still running is finished under its own name before the new one starts.
    if (mFile) End({});
    mFailed = false;
    std::string Temp = FileName + ".XXXXXX";
    const int Fd = ::mkstemp(Temp.data());
    if (Fd < 0) {
        mLastError = std::strerror(errno);
        return false;
    }
    std::FILE* File = ::fdopen(Fd, "wb");
    if (!File) {
        mLastError = std::strerror(errno);
        ::close(Fd);
        ::unlink(Temp.c_str());
        return false;
    }
    // The temporary file gets the permissions a newly created file would have.
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    ::fchmod(Fd, 0666 & ~Mask);
    const bool Written =
        std::fwrite(FirstLine.data(), 1, FirstLine.size(), File) == FirstLine.size() &&
        std::fflush(File) == 0;
    if (!Written) {
        // Nothing of this log is worth keeping: an older file of that name stays as it was.
        mLastError = std::strerror(errno ? errno : EIO);
        std::fclose(File);
        ::unlink(Temp.c_str());
        return false;
    }
    mFile = File;
    mTempName = Temp;
    mFileName = FileName;
    return true;
}

bool SessionLog::Fail()
{
    // The text is taken before Finish, whose fclose can change errno; EIO stands in when errno is
    // 0.
    mLastError = std::strerror(errno ? errno : EIO);
    mFailed = true;
    Finish();
    return false;
}

bool SessionLog::Write(std::string_view Bytes)
{
    if (!mFile) return false;
    if (Bytes.empty()) return true;
    // Cleared so that Fail cannot report an error left over from an earlier call.
    errno = 0;
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), mFile) != Bytes.size()) return Fail();
    if (std::fflush(mFile) != 0) return Fail();
    return true;
}

bool SessionLog::End(std::string_view FinalText)
{
    if (!mFile) return false;
    // A failed Write has already run Finish, so calling it again would close a null file.
    if (!Write(FinalText)) return false;
    return Finish();
}

// Needs an open mFile. The rename is tried even after a failed close, and if it fails the
// temporary file stays.
bool SessionLog::Finish()
{
    bool Ok = std::fclose(mFile) == 0;
    mFile = nullptr;
    if (!Ok) mLastError = std::strerror(errno);
    std::error_code Error;
    std::filesystem::rename(mTempName, mFileName, Error);
    if (Error) {
        mLastError = Error.message();
        Ok = false;
    }
    return Ok;
}

}  // namespace qarn::link
