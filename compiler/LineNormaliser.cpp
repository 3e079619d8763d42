#include "compiler/LineNormaliser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

// What a character outside quotes is to the normaliser, in the order the rules apply: the
// comment mark, then blanks and control characters, then the double quote, then operators.
enum class CharKind : unsigned char { Plain, Blank, Quote, Comment, Operator };

// Membership table of the operator characters (both cases of a letter) and the kind of every
// character.
class OperatorSet {
public:
    OperatorSet() : OperatorSet(std::string_view()) {}
    explicit OperatorSet(std::string_view Chars)
    {
        for (char c : Chars) {
            mIn[static_cast<unsigned char>(c)] = true;
            mIn[static_cast<unsigned char>(UpperChar(c))] = true;
            if (c >= 'A' && c <= 'Z') mIn[static_cast<unsigned char>(c - 'A' + 'a')] = true;
        }
        for (std::size_t code = 0; code < mKind.size(); ++code)
            mKind[code] = code == ';'                  ? CharKind::Comment
                          : (code < 33 || code > 126) ? CharKind::Blank
                          : code == '"'                ? CharKind::Quote
                          : mIn[code]                  ? CharKind::Operator
                                                       : CharKind::Plain;
    }
    bool Has(char C) const { return mIn[static_cast<unsigned char>(C)]; }
    CharKind Kind(char C) const { return mKind[static_cast<unsigned char>(C)]; }

private:
    std::array<bool, 256> mIn{};
    std::array<CharKind, 256> mKind{};
};

// The operator set of a command table, worked out again only when the table has changed.
const OperatorSet& OperatorsOf(const CommandManager& Commands)
{
    thread_local std::uint64_t generation = 0;
    thread_local OperatorSet set;
    if (generation != Commands.Generation()) {
        set = OperatorSet(OperatorCharacters(Commands));
        generation = Commands.Generation();
    }
    return set;
}

NormalisedLine NormaliseWith(std::string_view Raw, const OperatorSet& ops);

}  // namespace

std::string OperatorCharacters(const CommandManager& Commands)
{
    std::string chars;
    for (const char* token : {tkM1, tkM2, tkM3, tkM4, tkM5, tkM11, tkM12})
        chars += Commands.GetCommandText(token);
    return chars;
}

NormalisedLine NormaliseText(std::string_view Raw, std::string_view OperatorChars)
{
    return NormaliseWith(Raw, OperatorSet(OperatorChars));
}

namespace {

NormalisedLine NormaliseWith(std::string_view Raw, const OperatorSet& ops)
{
    NormalisedLine result;
    // The line is built in a reused buffer and copied out once, trimmed: one allocation of the
    // exact size. An operator character gains at most a blank on each side and an open quote one
    // closing quote, so three times the raw length and one more always suffice.
    thread_local std::string buffer;
    const std::size_t room = Raw.size() * 3 + 1;
    if (buffer.size() < room) buffer.resize(room);
    char* const start = buffer.data();
    char* out = start;
    bool inQuote = false, lastBlank = false;
    // A neighbour in the raw text that does not get a blank put between it and an operator.
    auto joins = [&](std::size_t Pos) { return ops.Has(Raw[Pos]) || Raw[Pos] == ' '; };
    auto copy = [&](std::size_t From, std::size_t To) {
        std::memcpy(out, Raw.data() + From, To - From);
        out += To - From;
    };
    std::size_t i = 0;
    while (i < Raw.size()) {
        const CharKind kind = ops.Kind(Raw[i]);
        if (kind == CharKind::Plain) {  // a run of plain characters is copied at once
            std::size_t end = i + 1;
            while (end < Raw.size() && ops.Kind(Raw[end]) == CharKind::Plain) ++end;
            copy(i, end);
            lastBlank = false;
            i = end;
        } else if (kind == CharKind::Quote) {  // quoted text is kept exactly, with its quotes
            const std::size_t close = Raw.find('"', i + 1);
            inQuote = close == std::string_view::npos;
            const std::size_t end = inQuote ? Raw.size() : close + 1;
            copy(i, end);
            lastBlank = false;
            i = end;
        } else if (kind == CharKind::Comment) {
            result.Comment = Trim(Raw.substr(i));
            break;
        } else if (kind == CharKind::Blank) {
            if (!lastBlank) *out++ = ' ';
            lastBlank = true;
            ++i;
        } else {
            if (i > 0 && !joins(i - 1)) *out++ = ' ';
            *out++ = Raw[i];
            lastBlank = false;
            if (i + 1 < Raw.size() && !joins(i + 1)) {
                *out++ = ' ';
                lastBlank = true;
            }
            ++i;
        }
    }
    if (out != start && inQuote) {
        *out++ = '"';
        result.ClosedQuote = true;
    }
    const char* first = start;
    while (first != out && *first == ' ') ++first;
    while (out != first && out[-1] == ' ') --out;
    result.ParsedLine.assign(first, static_cast<std::size_t>(out - first));
    return result;
}

}  // namespace

void SourceLine::NormaliseLine()
{
    Compiler& c = GetCompiler();
    NormalisedLine n = NormaliseWith(SourceText, OperatorsOf(c.Commands));
    ParsedLine = std::move(n.ParsedLine);
    Comment = std::move(n.Comment);
    if (n.ClosedQuote) c.ReportError("E502", this);
}

}  // namespace qarn
