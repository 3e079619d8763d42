// The session log: a file kept open from "Start Log" to "End Log" that receives every line as it
// leaves the terminal screen. It is written to a temporary file beside the chosen one (each write
// flushed) and renamed into place when the log ends, also after a failed write, so whatever was
// written is kept and an older file of that name stays whole until then.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qarn::link {

class SessionLog {
public:
    SessionLog() = default;
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Creates the log anew with its first line; false (and nothing started) when it cannot.
    bool Open(const std::string& FileName, std::string_view FirstLine);
    // Appends bytes unchanged; false when the write failed, which ends the log.
    bool Write(std::string_view Bytes);
    // Appends the final text, closes the file and puts it in place; false on a failure.
    bool End(std::string_view FinalText);

    bool IsOpen() const { return mFile != nullptr; }
    // A write failed since the log was opened (the log has then ended).
    bool Failed() const { return mFailed; }
    const std::string& FileName() const { return mFileName; }
    std::string LastError() const { return mLastError; }

private:
    bool Finish();
    bool Fail();

    std::FILE* mFile = nullptr;
    std::string mFileName;
    std::string mTempName;
    std::string mLastError;
    bool mFailed = false;
};

}  // namespace qarn::link
