// For tests of failed writes: while one of these lives, no file of this process may grow past
// the given size, so the next write beyond it fails the way a full disk makes it fail.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace qarn::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t Bytes) : mOldHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit Small = mOld;
        Small.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*mOldHandler)(int);
    rlimit mOld{};
};

}  // namespace qarn::test
