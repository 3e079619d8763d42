#include "compiler/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace qarn {
namespace {

std::string FolderOf(const std::string& Path)
{
    const std::size_t slash = Path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string NameOf(const std::string& Path)
{
    const std::size_t slash = Path.find_last_of('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The process's file-creation mask, read without changing it (umask() would change it for a
// moment, for every thread).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "Umask:") {
            std::string octal;
            status >> octal;
            return static_cast<mode_t>(std::strtoul(octal.c_str(), nullptr, 8));
        }
    return 022;
}

// The permissions the new file takes: those of the file it replaces, else those a plain new
// file would get.
mode_t PermissionsFor(const std::string& Target)
{
    struct stat st {};
    if (::stat(Target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

// Makes the rename itself last across a crash; a folder that cannot be synced is no failure of
// the write.
void SyncFolder(const std::string& Folder)
{
    const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string Target) : mTarget(std::move(Target))
{
    // A hidden name beside the target; mkostemp opens it with O_CREAT | O_EXCL, so an existing
    // file or a symbolic link of that name makes it pick another, never write through it.
    std::string pattern = FolderOf(mTarget) + "/." + NameOf(mTarget) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    mFd = ::mkostemp(name.data(), O_CLOEXEC);
    if (mFd < 0) Fail("Cannot create the file");
    mTemp = name.data();
    if (::fchmod(mFd, PermissionsFor(mTarget)) != 0) {
        const int error = errno;
        Discard();
        errno = error;
        Fail("Cannot create the file");
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!mCommitted) Discard();
}

void AtomicFileWriter::Write(std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t n = ::write(mFd, Bytes.data(), Bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("Cannot write the file");
        Bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFileWriter::Commit()
{
    if (::fsync(mFd) != 0) Fail("Cannot write the file");
    const int fd = mFd;
    mFd = -1;
    if (::close(fd) != 0) Fail("Cannot write the file");
    if (::rename(mTemp.c_str(), mTarget.c_str()) != 0) Fail("Cannot replace the file");
    mCommitted = true;
    SyncFolder(FolderOf(mTarget));
}

void AtomicFileWriter::Fail(const char* What) const
{
    throw std::runtime_error(std::string(What) + " " + mTarget + ": " + std::strerror(errno));
}

void AtomicFileWriter::Discard() noexcept
{
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
    if (!mTemp.empty()) ::unlink(mTemp.c_str());
}

}  // namespace qarn
