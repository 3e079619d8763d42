#include "compiler/LineNormaliser.h"

#include <algorithm>
#include <array>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

// Membership table of the operator characters, both cases of a letter.
class OperatorSet {
public:
    OperatorSet() = default;
    explicit OperatorSet(std::string_view Chars)
    {
        for (char c : Chars) {
            mIn[static_cast<unsigned char>(c)] = true;
            mIn[static_cast<unsigned char>(UpperChar(c))] = true;
            if (c >= 'A' && c <= 'Z') mIn[static_cast<unsigned char>(c - 'A' + 'a')] = true;
        }
    }
    bool Has(char C) const { return mIn[static_cast<unsigned char>(C)]; }

private:
    std::array<bool, 256> mIn{};
};

std::string TrimBlanks(const std::string& Text)
{
    std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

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
    std::string& out = result.ParsedLine;
    out.reserve(Raw.size() + 8);
    bool inQuote = false, lastBlank = false;
    // A neighbour in the raw text that does not get a blank put between it and an operator.
    auto joins = [&](std::size_t Pos) { return ops.Has(Raw[Pos]) || Raw[Pos] == ' '; };
    for (std::size_t i = 0; i < Raw.size(); ++i) {
        char c = Raw[i];
        auto code = static_cast<unsigned char>(c);
        if (inQuote) {
            out += c;
            if (c == '"') inQuote = false;
        } else if (c == ';') {
            result.Comment = TrimBlanks(std::string(Raw.substr(i)));
            break;
        } else if (code < 33 || code > 126) {
            if (!lastBlank) out += ' ';
            lastBlank = true;
        } else if (c == '"') {
            out += c;
            inQuote = true;
            lastBlank = false;
        } else if (ops.Has(c)) {
            if (i > 0 && !joins(i - 1)) out += ' ';
            out += c;
            lastBlank = false;
            if (i + 1 < Raw.size() && !joins(i + 1)) {
                out += ' ';
                lastBlank = true;
            }
        } else {
            out += c;
            lastBlank = false;
        }
    }
    if (!out.empty() && inQuote) {
        out += '"';
        result.ClosedQuote = true;
    }
    // Trimmed in place: the text keeps its buffer.
    const std::size_t last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
    out.erase(0, std::min(out.size(), out.find_first_not_of(' ')));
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
