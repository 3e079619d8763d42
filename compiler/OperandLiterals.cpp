/*
 * Turns the text of constant operands and data lists into values, and answers questions about
 * symbol names and routine headers. ParseConstantOperand picks the form of an operand and hands it
 * to one helper per form, which returns a LineElement or reports an error and returns nullopt.
 * ParseDataList splits a list into items and passes them to a DataListBuilder, which gathers the
 * byte values as comma-separated text. Errors go through the Compiler passed in, whose symbols and
 * commands also serve the name lookups.
 */
#include "compiler/OperandLiterals.h"

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/Types.h"

namespace qarn {

namespace {

bool IsNumber(std::string_view Text)
{
    double ignored = 0;
    return TryParseNumber(Text, ignored);
}

// Takes both cases, so 'f' and 'F' give 15; -1 means no hex digit, which includes the closing H.
int HexDigitValue(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    char u = UpperChar(C);
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

bool IsEnglishLetter(char C)
{
    char u = UpperChar(C);
    return u >= 'A' && u <= 'Z';
}

// Keeps the whole call as the name and the part before "(" as the value: "Scale(Speed)" gets the
// value "Scale".
LineElement CallElement(const std::string& Text)
{
    LineElement e;
    e.ElementClass = ecRoutine;
    e.ElementName = Text;
    std::size_t paren = Text.find('(');
    if (paren >= 2)  // "(" at position 3 or later
        e.ElementValue = SharedText::Intern(std::string_view(Text).substr(0, paren));
    return e;
}

LineElement LiteralElement(std::string_view Name, Variant Value)
{
    LineElement e;
    e.ElementClass = ecLiteral;
    e.ElementName = SharedText::Intern(Name);
    e.ElementValue = std::move(Value);
    return e;
}

// A literal that is its own value: the name and the value share one text.
LineElement TextLiteralElement(std::string_view Text)
{
    LineElement e = LiteralElement(Text, Variant());
    // Copied from the name, which is already interned. The value of a plain number is therefore
    // text, while HexElement stores a long.
    e.ElementValue = e.ElementName;
    return e;
}

// The element is named by its decimal form: "0FFH" becomes the name "255" with the value 255.
std::optional<LineElement> HexElement(Compiler& C, const std::string& Text, SourceLine& Line)
{
    long value = 0;
    switch (ReadHexLiteral(Text, value)) {
        case HexLiteral::NotHex:
            C.ReportError(msgUnknownName, &Line, Text);
            return std::nullopt;
        case HexLiteral::TooBig:
            C.ReportError(msgValueOutOfRange, &Line, Text);
            return std::nullopt;
        case HexLiteral::Ok:
            break;
    }
    return LiteralElement(std::to_string(value), value);
}

std::optional<LineElement> QuotedElement(std::string& Text)
{
    std::string unquoted = StripQuotes(Text);
    // Digits in quotes are a character, not a number: "5" in quotes gets the name "$5" and the
    // value 53, its character code. The "$" keeps it apart from the plain number 5.
    if (IsNumber(unquoted) && !unquoted.empty())
        return LiteralElement("$" + unquoted, static_cast<unsigned char>(unquoted[0]));
    return TextLiteralElement(unquoted);
}

// Searches the language's own commands only; a constant declared in the program is not found here,
// unlike in DataListBuilder::WordValues.
std::optional<LineElement> WordElement(Compiler& C, const std::string& Text, SourceLine& Line)
{
    const Command* cmd = C.Commands.FindCommand(Text);
    if (!cmd) {
        C.ReportError(msgUnknownName, &Line, Text);
        return std::nullopt;
    }
    if (!IsNamedConstantToken(cmd->Token())) {
        C.ReportError(msgKeywordNotConstant, &Line, Text);
        return std::nullopt;
    }
    LineElement e;
    e.ElementClass = ecNamedConstant;
    e.ElementName = SharedText::Intern(Text);
    e.ElementValue = SharedText::Intern(cmd->Description());
    return e;
}

// Collects the values of a data list item by item: a number as its decimal text, a text as its
// character codes. A refused item is reported and adds nothing (not even its comma).
class DataListBuilder {
public:
    // Both references are kept, so the builder must not outlive the compiler or the line.
    DataListBuilder(Compiler& C, SourceLine& Line) : mC(C), mLine(Line) {}

    void CloseItem(const std::string& Item, bool Quoted)
    {
        std::string values;
        // Tested before Quoted, so an empty pair of quotes is a syntax error just like the gap in
        // "1,,2".
        if (Item.empty())
            mC.ReportError(msgSyntaxError, &mLine);
        else if (Quoted)
            values = StringToByteList(Item);
        else if (IsNumber(Item))
            values = ByteText(Item, Item);
        else
            values = WordValues(Item);
        if (values.empty()) return;
        // The comma goes in front of a value that is known to be good: "1,300,3" reports 300 and
        // yields "1,3".
        if (!mResult.empty()) mResult += ',';
        mResult += values;
    }

    const std::string& Result() const { return mResult; }

private:
    // A numeric value that must fit one byte; "" after E53.
    std::string ByteText(const std::string& Number, const std::string& Item)
    {
        double value = 0;
        // The result needs no test, since both callers have checked the text with IsNumber.
        TryParseNumber(Number, value);
        // Rounding comes before the range test: 255.4 passes as 255, but 255.5 becomes 256 and is
        // refused.
        value = RoundHalfEven(value);
        if (value < 0 || value > 255) {
            mC.ReportError(msgValueOutOfRange, &mLine, Item);
            return "";
        }
        return std::to_string(static_cast<int>(value));
    }

    std::string ConstantValues(const std::string& Value, const std::string& Item)
    {
        if (IsNumber(Value)) return ByteText(Value, Item);
        if (Value.empty()) {
            mC.ReportError(msgSyntaxError, &mLine);
            return "";
        }
        return StringToByteList(Value);
    }

    // Program symbols come before commands, so a declared constant hides a built-in one of the
    // same name. A symbol of another class is refused without trying the commands. A word known to
    // neither is no error and counts as unquoted text.
    std::string WordValues(const std::string& Word)
    {
        SymbolManager& symbols = mC.Symbols;
        if (const Symbol* s = symbols.FindSymbol(Word, kProgramScope)) {
            if (s->SymbolClass != ecNamedConstant) {
                mC.ReportError(msgBadDataTableItem, &mLine, Word);
                return "";
            }
            // The word view of a byte-sized constant is its zero high byte; the value is in "B_".
            if (s->IsHighByte)
                if (const Symbol* b = symbols.FindSymbol("B_" + s->Name.substr(2), kProgramScope))
                    s = b;
            // Word is passed along so that an error names what the source line says, not the "B_"
            // symbol.
            return ConstantValues(SafeCStr(s->DefaultValue()), Word);
        }
        if (const Command* cmd = mC.Commands.FindCommand(Word)) {
            if (!IsNamedConstantToken(cmd->Token())) {
                mC.ReportError(msgBadDataTableItem, &mLine, Word);
                return "";
            }
            return ConstantValues(cmd->Description(), Word);
        }
        return StringToByteList(Word);
    }

    Compiler& mC;
    SourceLine& mLine;
    std::string mResult;
};

}  // namespace

bool IsHexLiteralForm(std::string_view Text)
{
    // Only the outline is tested, so "0XYZH" passes and ReadHexLiteral refuses it. The leading 0
    // keeps words that end in H from being taken for numbers. The size test comes first because
    // front() and back() need a character.
    return Text.size() >= 2 && Text.front() == '0' && UpperChar(Text.back()) == 'H';
}

// Value is 0 unless the result is Ok. The last character is dropped unread, so callers check
// IsHexLiteralForm first.
HexLiteral ReadHexLiteral(std::string_view Text, long& Value)
{
    Value = 0;
    std::string_view digits = Text.substr(0, Text.size() - 1);
    if (digits.empty()) return HexLiteral::NotHex;
    long value = 0;
    bool tooBig = false;
    // The loop runs on after an overflow, so a bad digit further on still gives NotHex instead of
    // TooBig. The value stops growing once past 0xFFFF and cannot overflow the long. "01FH" goes
    // 0, 1, 31.
    for (char c : digits) {
        int d = HexDigitValue(c);
        if (d < 0) return HexLiteral::NotHex;
        if (!tooBig) value = value * 16 + d;
        if (value > 0xFFFF) tooBig = true;
    }
    if (tooBig) return HexLiteral::TooBig;
    Value = value;
    return HexLiteral::Ok;
}

// The first matching form wins, so an unquoted parenthesis makes the text a call whatever else it
// resembles. Each nullopt has already been reported.
std::optional<LineElement> ParseConstantOperand(Compiler& C, std::string& Text, SourceLine& Line)
{
    if (HasUnquotedParen(Text)) return CallElement(Text);
    if (IsHexLiteralForm(Text)) return HexElement(C, Text, Line);
    if (!IsNumber(Text)) {
        if (!Text.empty() && Text.front() == '"') return QuotedElement(Text);
        return WordElement(C, Text, Line);
    }
    return TextLiteralElement(Text);
}

namespace {

// The characters no symbol name may hold, as a table by byte value: one look per character.
struct ForbiddenNameChars {
    bool Has[256] = {};
    constexpr ForbiddenNameChars()
    {
        // The string_view leaves out the literal's closing zero, which a loop over the bare
        // literal would mark as forbidden too. The cast keeps bytes above 127 from becoming
        // negative indexes.
        for (char c : std::string_view("+-/*<>,()='\"")) Has[static_cast<unsigned char>(c)] = true;
    }
};

bool HasForbiddenNameChar(std::string_view Name)
{
    static constexpr ForbiddenNameChars kForbidden;
    for (char c : Name)
        if (kForbidden.Has[static_cast<unsigned char>(c)]) return true;
    return false;
}

}  // namespace

// Reports at most one error, the first that applies: "Ab" is too short, "9Lives" and "Left-Arm"
// hold a bad character. Whether the name is already taken is not checked.
bool IsValidSymbolName(Compiler& C, const std::string& Name, const SourceLine* Line)
{
    if (Name.empty()) {
        C.ReportError(msgNameMissing, Line);
        return false;
    }
    if (Name.size() < 3) {
        C.ReportError(msgNameTooShort, Line, Name);
        return false;
    }
    bool bad = !IsEnglishLetter(Name[0]) || HasForbiddenNameChar(Name) || IsConstantViewName(Name);
    if (bad) {
        C.ReportError(msgBadNameCharacter, Line, Name);
        return false;
    }
    return true;
}

const SourceLine* FindRoutineHeader(Compiler& C, std::string_view Name)
{
    const Symbol* routine = C.Symbols.FindSymbol(Name, kProgramScope);
    return routine ? C.GetSourceLine(routine->DeclareLineNo) : nullptr;
}

// nullopt means that no such symbol exists; an empty vector means no input parameters or no header
// line. The elements are copies, so changing them leaves the header alone.
std::optional<std::vector<LineElement>> GetRoutineParameters(Compiler& C, const std::string& Name)
{
    const Symbol* routine = C.Symbols.FindSymbol(Name, kProgramScope);
    if (!routine) return std::nullopt;
    std::vector<LineElement> params;
    if (const SourceLine* header = C.GetSourceLine(routine->DeclareLineNo))
        for (const LineElement* e : header->GetElements(ecVariable, euInput, etAnyType))
            params.push_back(*e);
    return params;
}

std::optional<LineElement> GetRoutineReturnElement(Compiler& C, std::string_view Name)
{
    const Symbol* routine = C.Symbols.FindSymbol(Name, kProgramScope);
    if (!routine) return std::nullopt;
    if (const SourceLine* header = C.GetSourceLine(routine->DeclareLineNo))
        return header->GetElement(ecVariable, euOutput, etAnyType);
    // The name is known but has no header line, so the caller gets a default element, not nullopt.
    return LineElement();
}

std::string ParseDataList(Compiler& C, const std::string& Text, SourceLine& Line)
{
    DataListBuilder builder(C, Line);
    std::string item;
    bool inQuote = false, quoted = false;
    // The added comma closes the last item. It also makes an empty Text one empty item, which is
    // reported.
    for (char c : Text + ",") {
        auto code = static_cast<unsigned char>(c);
        if (inQuote) {
            if (c == '"') {
                inQuote = false;
                // Stays set until the next comma, so one quoted part makes the whole item text.
                quoted = true;
            } else {
                item += c;
            }
        } else if (c == ',') {
            builder.CloseItem(item, quoted);
            item.clear();
            quoted = false;
        } else if (c == '"') {
            inQuote = true;
        } else if (code >= 33 && code <= 126) {
            item += c;
        }
    }
    if (inQuote) {  // a quote left open still closes its item (without the added ",")
        // The open quote swallowed the added comma, so there is always a character to remove.
        item.pop_back();
        builder.CloseItem(item, true);
    }
    return Trim(builder.Result());
}

}  // namespace qarn
