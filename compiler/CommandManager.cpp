#include "compiler/CommandManager.h"

#include <algorithm>
#include <atomic>

#include "compiler/NoCase.h"
#include "compiler/NoCaseWord.h"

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
    for (auto& bucket : mByFirstChar) bucket.clear();
    mEmptyKeywords.clear();
}

bool CommandManager::AddCommand(const Command& Cmd)
{
    std::size_t position = mCommands.size();
    if (!mCommands.Add(Cmd.Token(), Cmd)) return false;
    mGeneration = NextGeneration();
    const std::string& keyword = Cmd.CommandText();
    if (keyword.empty())
        mEmptyKeywords.push_back(MakeEntry(position, keyword));
    else
        mByFirstChar[static_cast<unsigned char>(UpperChar(keyword[0]))].push_back(
            MakeEntry(position, keyword));
    return true;
}

CommandManager::KeywordEntry CommandManager::MakeEntry(std::size_t Position,
                                                       std::string_view Keyword)
{
    KeywordEntry entry;
    entry.Position = Position;
    entry.Size = Keyword.size();
    const std::size_t head = std::min<std::size_t>(Keyword.size(), 8);
    entry.HeadMask = head >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * head)) - 1;
    entry.Head = UpperWord(LoadHead(Keyword, head));
    return entry;
}

// The keyword starts Text (case-insensitive) and is followed by the end of Text, a blank or "(".
// TextHead is the first (up to) eight bytes of Text upper-cased, the missing bytes zero: a
// keyword no longer than Text only looks at the bytes its mask keeps.
bool CommandManager::KeywordMatches(const KeywordEntry& Entry, std::string_view Text,
                                    std::uint64_t TextHead) const
{
    if (Text.size() < Entry.Size) return false;
    if ((TextHead & Entry.HeadMask) != Entry.Head) return false;
    if (Entry.Size > 8) {
        const std::string& keyword = mCommands[Entry.Position].CommandText();
        if (!EqualsNoCase(Text.substr(8, Entry.Size - 8), std::string_view(keyword).substr(8)))
            return false;
    }
    if (Text.size() == Entry.Size) return true;
    const char next = Text[Entry.Size];
    return next == ' ' || next == '(';
}

const Command* CommandManager::FindCommand(std::string_view Text) const
{
    // Only keywords that begin with the text's first character (or empty keywords) can match;
    // both lists are in file order, so walking them merged keeps the first-in-file answer.
    static const std::vector<KeywordEntry> none;
    const std::vector<KeywordEntry>& bucket =
        Text.empty() ? none : mByFirstChar[static_cast<unsigned char>(UpperChar(Text[0]))];
    const std::uint64_t textHead = UpperWord(LoadHead(Text, std::min<std::size_t>(Text.size(), 8)));
    auto a = bucket.begin();
    auto b = mEmptyKeywords.begin();
    while (a != bucket.end() || b != mEmptyKeywords.end()) {
        const KeywordEntry* entry;
        if (b == mEmptyKeywords.end() || (a != bucket.end() && a->Position < b->Position))
            entry = &*a++;
        else
            entry = &*b++;
        if (KeywordMatches(*entry, Text, textHead)) return &mCommands[entry->Position];
    }
    return nullptr;
}

const std::string& CommandManager::GetCommandToken(std::string_view Text) const
{
    static const std::string none;
    const Command* cmd = FindCommand(Text);
    return cmd ? cmd->Token() : none;
}

const SharedText& CommandManager::GetCommandTokenText(std::string_view Text) const
{
    static const SharedText none;
    const Command* cmd = FindCommand(Text);
    return cmd ? cmd->TokenText() : none;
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
