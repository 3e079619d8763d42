// One command record of the instruction configuration: a token, the keyword text users write and
// a description (for a named constant, its value).
#pragma once

#include <string>

namespace qarn {

class Command {
public:
    const std::string& Token() const { return mToken; }
    // The keyword text (the record's second field; for "R0" the editor's keyword list).
    const std::string& CommandText() const { return mCommand; }
    const std::string& Description() const { return mDescription; }

    void SetCommand(std::string Token, std::string CommandText, std::string Description)
    {
        mToken = std::move(Token);
        mCommand = std::move(CommandText);
        mDescription = std::move(Description);
    }

private:
    std::string mToken;
    std::string mCommand;
    std::string mDescription;
};

}  // namespace qarn
