// One message record of the instruction configuration: code, text and severity
// (0 error, 1 warning, 3 message box, any other value information).
#pragma once

#include <string>

namespace qarn {

class IHost;

inline constexpr int sevError = 0;
inline constexpr int sevWarning = 1;
inline constexpr int sevInformation = 2;
inline constexpr int sevMessageBox = 3;

class ErrorMessage {
public:
    const std::string& Token() const { return mToken; }
    const std::string& ErrorMsg() const { return mErrorMsg; }
    int ErrorSeverity() const { return mErrorSeverity; }

    // Stores the code and text and converts Severity to a 32-bit whole number (halves to even).
    // A severity that is not a number shows the "Error reading Configuration file" box through
    // Host and gives false.
    bool SetErrorMsg(std::string Token, std::string ErrorMsg, const std::string& Severity,
                     IHost* Host);

private:
    std::string mToken;
    std::string mErrorMsg;
    int mErrorSeverity = 0;
};

}  // namespace qarn
