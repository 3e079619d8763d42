#include "compiler/LineNormaliser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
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
            mKind[code] = code == ';'                 ? CharKind::Comment
                          : (code < 33 || code > 126) ? CharKind::Blank
                          : code == '"'               ? CharKind::Quote
                          : mIn[code]                 ? CharKind::Operator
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
std::string_view NormaliseInto(std::string_view Raw, const OperatorSet& ops, std::string& Comment,
                               bool& ClosedQuote);

}  // namespace

std::string OperatorCharacters(const CommandManager& Commands)
{
    std::string chars;
    for (const char* token :
         {tkAdd, tkEquals, tkDivide, tkSubtract, tkMultiply, tkLessThan, tkGreaterThan})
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
    result.ParsedLine = NormaliseInto(Raw, ops, result.Comment, result.ClosedQuote);
    return result;
}

// Copies the run of plain characters that starts at P to Out (which moves past the copy) and
// returns the run's end: eight characters at a step while eight remain, so most characters cost
// no test of the end.
const char* CopyPlainRun(const char* P, const char* Last, char*& Out, const OperatorSet& ops)
{
    char* out = Out;
    while (Last - P >= 8) {
        for (int k = 0; k < 8; ++k) {
            if (ops.Kind(P[k]) != CharKind::Plain) {
                Out = out + k;
                return P + k;
            }
            out[k] = P[k];
        }
        P += 8;
        out += 8;
    }
    while (P != Last && ops.Kind(*P) == CharKind::Plain) *out++ = *P++;
    Out = out;
    return P;
}

// Normalises Raw and returns the normalised text (trimmed), with Comment (trimmed); ClosedQuote
// tells whether an open quote was closed. Comment is left as it is when the line has none. The
// text is a view of the thread's buffer, valid until the next call.
std::string_view NormaliseInto(std::string_view Raw, const OperatorSet& ops, std::string& Comment,
                               bool& ClosedQuote)
{
    // The line is built in a reused buffer and copied out once by the caller, trimmed: one
    // allocation of the exact size. An operator character gains at most a blank on each side and an
    // open quote one closing quote, so three times the raw length and one more always suffice.
    thread_local std::string buffer;
    const std::size_t room = Raw.size() * 3 + 1;
    if (buffer.size() < room) buffer.resize(room);
    char* const start = buffer.data();
    char* out = start;
    bool inQuote = false, lastBlank = false;
    const char* const first = Raw.data();
    const char* const last = first + Raw.size();
    // A neighbour in the raw text that does not get a blank put between it and an operator.
    auto joins = [&](char C) { return ops.Has(C) || C == ' '; };
    // Leading blanks would only be trimmed off again.
    const char* p = first;
    while (p != last && ops.Kind(*p) == CharKind::Blank) ++p;
    while (p != last) {
        char c = *p;
        const CharKind kind = ops.Kind(c);
        if (kind == CharKind::Plain) {  // a run of plain characters, copied as it is read
            p = CopyPlainRun(p, last, out, ops);
            lastBlank = false;
        } else if (kind == CharKind::Blank) {
            if (!lastBlank) *out++ = ' ';
            lastBlank = true;
            ++p;
        } else if (kind == CharKind::Quote) {  // quoted text is kept exactly, with its quotes
            const void* close = std::memchr(p + 1, '"', static_cast<std::size_t>(last - p - 1));
            inQuote = close == nullptr;
            const char* end = inQuote ? last : static_cast<const char*>(close) + 1;
            std::memcpy(out, p, static_cast<std::size_t>(end - p));
            out += end - p;
            lastBlank = false;
            p = end;
        } else if (kind == CharKind::Comment) {
            Comment = Trim(std::string_view(p, static_cast<std::size_t>(last - p)));
            break;
        } else {
            if (p != first && !joins(p[-1])) *out++ = ' ';
            *out++ = c;
            lastBlank = false;
            if (p + 1 != last && !joins(p[1])) {
                *out++ = ' ';
                lastBlank = true;
            }
            ++p;
        }
    }
    ClosedQuote = false;
    if (out != start && inQuote) {
        *out++ = '"';
        ClosedQuote = true;
    }
    const char* from = start;
    while (from != out && *from == ' ') ++from;
    while (out != from && out[-1] == ' ') --out;
    return std::string_view(from, static_cast<std::size_t>(out - from));
}

}  // namespace

void SourceLine::NormaliseLine()
{
    Compiler& c = GetCompiler();
    // Most lines have no comment: the comment's text is only made for those that do.
    std::string comment;
    bool closedQuote = false;
    ParsedLine = NormaliseInto(SourceText, OperatorsOf(c.Commands), comment, closedQuote);
    if (!comment.empty() || !Comment.empty()) Comment = std::move(comment);
    if (closedQuote) c.ReportError(msgUnclosedQuote, this);
}

}  // namespace qarn
