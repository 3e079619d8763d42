// Writes a file that holds user data so that it is either replaced whole or left as it was: the
// bytes go to a new temporary file of a unique name in the target's folder (created exclusively,
// so nothing planted under some name is ever written through), which is flushed to the disk and
// then renamed over the target. Two writers of one target never mix their bytes: the last rename
// wins with a whole file. Failures throw std::runtime_error with the system's reason.
#pragma once

#include <string>
#include <string_view>

namespace qarn {

class AtomicFileWriter {
public:
    // Creates the temporary file beside Target.
    explicit AtomicFileWriter(std::string Target);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void Write(std::string_view Bytes);
    // Flushes, closes and renames the temporary file over the target.
    void Commit();

    const std::string& Target() const { return mTarget; }
    const std::string& TempPath() const { return mTemp; }

private:
    [[noreturn]] void Fail(const char* What) const;
    void Discard() noexcept;

    std::string mTarget;
    std::string mTemp;
    int mFd = -1;
    bool mCommitted = false;
};

}  // namespace qarn
