/*
 * Fills one message record from configuration text, accepting the severity only if it is a number
 * that fits a 32-bit int.
 */
#include "compiler/ErrorMessage.h"

#include "compiler/FunctionsV2.h"
#include "compiler/Interfaces.h"

namespace qarn {

bool ErrorMessage::SetErrorMsg(std::string Token, std::string ErrorMsg, const std::string& Severity,
                               IHost* Host)
{
    mToken = std::move(Token);
    mErrorMsg = std::move(ErrorMsg);
    double n = 0;
    bool ok = TryParseNumber(Severity, n);
    if (ok) {
        // Rounding comes before the range test: 2147483647.5 rounds up to 2147483648 and is
        // refused, so the cast below cannot overflow.
        n = RoundHalfEven(n);
        ok = n >= -2147483648.0 && n <= 2147483647.0;
    }
    if (!ok) {
        if (Host)
            Host->MsgBox("Error reading Configuration file for " + mToken + ": " + mErrorMsg +
                         ". File is corrupted");
        return false;
    }
    mErrorSeverity = static_cast<int>(n);
    return true;
}

}  // namespace qarn
