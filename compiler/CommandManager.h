// The command table: every command record of the instruction configuration in file order, keyed
// by token (case-insensitive), with the keyword prefix match that turns source text into a token.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/Command.h"
#include "compiler/KeyedCollection.h"

namespace qarn {

class CommandManager {
public:
    // The table becomes empty.
    void InitCommandTable();
    // Appends the command under its token; false when the token is already in the table.
    bool AddCommand(const Command& Cmd);

    // The first command in file order whose keyword starts Text (case-insensitive) and is
    // followed by the end of Text, a blank or "("; nullptr when none matches.
    const Command* FindCommand(std::string_view Text) const;
    // The token of FindCommand(Text), or "".
    const std::string& GetCommandToken(std::string_view Text) const;
    // The same token as the command's shared text.
    const SharedText& GetCommandTokenText(std::string_view Text) const;
    // The keyword text of Token, or "" when the table lacks it. The text stays valid until the
    // table changes.
    const std::string& GetCommandText(std::string_view Token) const;
    // The command with this token, or nullptr.
    const Command* GetCommand(std::string_view Token) const;

    int Count() const { return mCommands.Count(); }
    // A number that changes with every change of the table and is never shared by two tables,
    // so a value worked out from the table can be kept until the number moves on.
    std::uint64_t Generation() const { return mGeneration; }
    const KeyedCollection<Command>& Commands() const { return mCommands; }

private:
    // A keyword in a form quick to test: its first (up to) eight bytes upper-cased as one word.
    struct KeywordEntry {
        std::size_t Position = 0;    // position in mCommands
        std::size_t Size = 0;        // length of the keyword
        std::uint64_t Head = 0;      // the first min(Size, 8) bytes, upper-cased
        std::uint64_t HeadMask = 0;  // the bits of those bytes
    };
    static KeywordEntry MakeEntry(std::size_t Position, std::string_view Keyword);
    bool KeywordMatches(const KeywordEntry& Entry, std::string_view Text,
                        std::uint64_t TextHead) const;

    KeyedCollection<Command> mCommands;
    // The keywords by the upper-cased first character of their keyword, in file order, so a
    // lookup only looks at the keywords that can match. Commands with an empty keyword are kept
    // apart and merged by position.
    std::array<std::vector<KeywordEntry>, 256> mByFirstChar;
    std::vector<KeywordEntry> mEmptyKeywords;
    std::uint64_t mGeneration = NextGeneration();
    static std::uint64_t NextGeneration();
};

}  // namespace qarn
