#include "compiler/CommandManager.h"

#include <algorithm>
#include <atomic>

#include "compiler/NoCase.h"

namespace qarn {

std::uint64_t CommandManager::NextGeneration()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void CommandManager::InitCommandTable()
{
    mGeneration = NextGeneration();
    mCommands.Clear();
    mByFirstChar.clear();
    mEmptyKeywords.clear();
}

bool CommandManager::AddCommand(const Command& Cmd)
{
    std::size_t position = mCommands.size();
    if (!mCommands.Add(Cmd.Token(), Cmd)) return false;
    mGeneration = NextGeneration();
    const std::string& keyword = Cmd.CommandText();
    if (keyword.empty())
        mEmptyKeywords.push_back(position);
    else
        mByFirstChar[UpperChar(keyword[0])].push_back(position);
    return true;
}

bool CommandManager::KeywordMatches(std::string_view Keyword, std::string_view Text)
{
    if (!StartsWithNoCase(Text, Keyword)) return false;
    if (Text.size() == Keyword.size()) return true;
    char next = Text[Keyword.size()];
    return next == ' ' || next == '(';
}

const Command* CommandManager::FindCommand(std::string_view Text) const
{
    // Only keywords that begin with the text's first character (or empty keywords) can match;
    // both lists are in file order, so walking them merged keeps the first-in-file answer.
    static const std::vector<std::size_t> none;
    const std::vector<std::size_t>* bucket = &none;
    if (!Text.empty()) {
        auto it = mByFirstChar.find(UpperChar(Text[0]));
        if (it != mByFirstChar.end()) bucket = &it->second;
    }
    auto a = bucket->begin();
    auto b = mEmptyKeywords.begin();
    while (a != bucket->end() || b != mEmptyKeywords.end()) {
        std::size_t pos;
        if (b == mEmptyKeywords.end() || (a != bucket->end() && *a < *b))
            pos = *a++;
        else
            pos = *b++;
        const Command& cmd = mCommands[pos];
        if (KeywordMatches(cmd.CommandText(), Text)) return &cmd;
    }
    return nullptr;
}

std::string CommandManager::GetCommandToken(std::string_view Text) const
{
    const Command* cmd = FindCommand(Text);
    return cmd ? cmd->Token() : std::string();
}

const std::string& CommandManager::GetCommandText(std::string_view Token) const
{
    static const std::string none;
    const Command* cmd = mCommands.Find(Token);
    return cmd ? cmd->CommandText() : none;
}

const Command* CommandManager::GetCommand(std::string_view Token) const
{
    return mCommands.Find(Token);
}

}  // namespace qarn
