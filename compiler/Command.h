// One command record of the instruction configuration: a token, the keyword text users write and
// a description (for a named constant, its value).
#pragma once

#include <string>

#include "compiler/SharedText.h"

namespace qarn {

class Command {
public:
    const std::string& Token() const { return mToken; }
    // The token as a shared text: every source line with this command holds this one block.
    const SharedText& TokenText() const { return mTokenText; }
    // The keyword text (the record's second field; for "R0" the editor's keyword list).
    const std::string& CommandText() const { return mCommand; }
    const std::string& Description() const { return mDescription; }

    void SetCommand(std::string Token, std::string CommandText, std::string Description)
    {
        mToken = std::move(Token);
        mTokenText = SharedText(mToken);
        mCommand = std::move(CommandText);
        mDescription = std::move(Description);
    }

private:
    std::string mToken;
    SharedText mTokenText;
    std::string mCommand;
    std::string mDescription;
};

}  // namespace qarn
