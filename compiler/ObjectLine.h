// One line of object code: a controller instruction (opcode and up to three typed arguments) or a
// data location (initial bytes of a variable or constant), with its label, address, comment and
// the source line that produced it. ObjectCodeLine is the line's object-file text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/OpCodes.h"
#include "compiler/SharedText.h"

namespace qarn {

class Compiler;
class SourceLine;

enum eObjectLinePurpose : int { olInstruction = 0, olDataLocation = 1 };

class ObjectLine {
public:
    ObjectLine() = default;
    ObjectLine(const ObjectLine& Other);
    ObjectLine& operator=(const ObjectLine& Other)
    {
        if (this != &Other) *this = ObjectLine(Other);
        return *this;
    }
    // A moved-from line reads as a new one.
    ObjectLine(ObjectLine&& Other) noexcept
        : mComment(std::move(Other.mComment)),
          mParentName(std::move(Other.mParentName)),
          mArgSymbol{std::move(Other.mArgSymbol[0]), std::move(Other.mArgSymbol[1]),
                     std::move(Other.mArgSymbol[2])},
          mExtra(std::move(Other.mExtra)),
          m(std::exchange(Other.m, Numbers{}))
    {}
    ObjectLine& operator=(ObjectLine&& Other) noexcept
    {
        if (this != &Other) {
            this->~ObjectLine();
            new (this) ObjectLine(std::move(Other));
        }
        return *this;
    }
    ~ObjectLine() = default;

    // Makes this line an instruction. Args are the generator's argument texts (labels, storage
    // names or byte values); a count that differs from the opcode's reports "E31" and stores none.
    void CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
                          std::initializer_list<std::string_view> Args = {});
    void CreateObjectLine(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
                          const std::vector<std::string>& Args);

    // Makes this line a data location of ByteCount bytes holding Value (a comma list of bytes).
    void CreateVariableLocation(std::string_view Label, std::string_view Value, int ByteCount,
                                std::string_view Comment);

    std::string_view label() const { return LabelText(); }
    const SharedText& LabelText() const;
    void setLabel(std::string_view Label);
    // The address as decimal text, "" before the address stage gave one. Text set here is read
    // as its leading decimal number.
    std::string Address() const
    {
        return m.Address < 0 ? std::string() : std::to_string(m.Address);
    }
    void setAddress(const std::string& Address);
    void setAddress(int Address) { m.Address = Address < 0 ? -1 : Address; }
    // The address as a number: 0 before the address stage.
    int AddressValue() const { return m.Address < 0 ? 0 : m.Address; }
    bool HasAddress() const { return m.Address >= 0; }
    std::string_view ParentName() const { return mParentName; }
    void setParentName(std::string_view Name) { mParentName = SharedText::Intern(Name); }

    int Purpose() const { return (m.Bits & kDataLocation) ? olDataLocation : olInstruction; }
    std::string_view Value() const;
    int ByteCount() const;
    int OpCode() const { return m.OpCode; }
    // The opcode's name; throws std::out_of_range for a number outside 0 to 100.
    std::string OpcodeName() const;

    int Arg1Type() const { return ArgType(1); }
    int Arg2Type() const { return ArgType(2); }
    int Arg3Type() const { return ArgType(3); }
    int ArgType(int Index) const { return (m.Bits >> (2 * (Index - 1))) & 3; }  // Index 1 to 3

    // Formatted value of an argument (decimal bytes joined by ","), and its raw value store.
    std::string arg1() const { return arg(1); }
    std::string arg2() const { return arg(2); }
    std::string arg3() const { return arg(3); }
    std::string arg(int Index) const;
    void setArg1(const std::string& V) { setArg(1, V); }
    void setArg2(const std::string& V) { setArg(2, V); }
    void setArg3(const std::string& V) { setArg(3, V); }
    void setArg(int Index, std::string_view Value);
    // A plain non-negative number as the value (what the address stage writes).
    // A word or an address is written as its low 16 bits, so they are all it keeps (the
    // addresses of a program past 64K bytes).
    void setArg(int Index, int Number)
    {
        if (Number > kLargestNumber && Number <= 999999999 && ArgType(Index) >= atWord)
            Number &= 0xFFFF;
        if (Number < 0 || Number > kLargestNumber || mExtra) return SetLargeArg(Index, Number);
        m.ArgNumber[Index - 1] = static_cast<std::uint16_t>(Number);
    }
    std::string ArgValue(int Index) const;

    std::string_view Arg1Symbol() const { return mArgSymbol[0]; }
    std::string_view Arg2Symbol() const { return mArgSymbol[1]; }
    std::string_view Arg3Symbol() const { return mArgSymbol[2]; }
    std::string_view ArgSymbol(int Index) const { return mArgSymbol[Index - 1]; }
    const SharedText& ArgSymbolText(int Index) const { return mArgSymbol[Index - 1]; }

    // ";" and the comment the line was made with; "" for a line never made.
    std::string Comment() const;
    // The comment without its ";", which HasComment tells whether to write.
    std::string_view CommentText() const { return mComment; }
    bool HasComment() const { return (m.Bits & kCommented) != 0; }
    int ArgCount() const;
    // The object-file text; throws std::out_of_range for an opcode outside 0 to 100.
    std::string ObjectCodeLine() const;
    // ObjectCodeLine appended to Out (the writer's way, without a text per line).
    void AppendObjectCodeLine(std::string& Out) const;
    // An instruction's object-file text written at P, which has room for 64 characters; returns
    // its end, or nullptr (leaving P of no use) for a line that needs AppendObjectCodeLine.
    char* PutObjectCode(char* P) const;
    int SourceLineNo() const { return m.SourceLineNo; }

private:
    // CreateObjectLine with Count arguments, of which the first (up to three) are in Args.
    void Create(Compiler& C, int OpCode, const SourceLine& Line, std::string_view Comment,
                const std::string_view* Args, std::size_t Count);
    char* PutArgValue(char* P, int Pos) const;
    // setArg of a number that may not fit, or on a line with extra texts.
    void SetLargeArg(int Index, int Number);
    void SetArgType(int Pos, int Kind);
    const SharedText& ArgText(int Pos) const;
    static const SharedText& NoText();
    // The extra texts, made when the first of them is set.
    struct Extra;
    Extra& Extras();

    // The argument value of Pos (0 to 2) when it is a plain number, else -1.
    int ArgNumber(int Pos) const { return m.ArgNumber[Pos] == kNoNumber ? -1 : m.ArgNumber[Pos]; }

    static constexpr std::uint16_t kNoNumber = 0xFFFF;
    static constexpr int kLargestNumber = 0xFFFE;        // larger values are kept as text
    static constexpr std::uint8_t kOutsideOpCode = 255;  // any opcode outside 0 to 254
    // Bits 0 to 5 hold the three eArgType, two bits each; then the flags.
    static constexpr std::uint8_t kKindBits = 63;
    static constexpr std::uint8_t kDataLocation = 64;  // purpose olDataLocation
    static constexpr std::uint8_t kCommented = 128;    // made with a comment (maybe empty)

    // Every text is shared: the lines of a source line share its text as their comment and its
    // parent name, generators' own comments and argument symbols are the few texts and names a
    // program uses again and again. The comment is kept without its ";".
    SharedText mComment;
    SharedText mParentName;
    SharedText mArgSymbol[3];
    // What few lines have: a label (block and routine entries, data locations), a data
    // location's value and length, argument values that are no plain number.
    std::unique_ptr<Extra> mExtra;
    struct Numbers {
        int Address = -1;  // -1: none yet
        int SourceLineNo = 0;
        // An argument value is a plain number here or, when kNoNumber, the text in the extra
        // texts (none, a number past kLargestNumber or no plain number).
        std::uint16_t ArgNumber[3] = {kNoNumber, kNoNumber, kNoNumber};
        std::uint8_t OpCode = 0;  // a number outside 0 to 100 stays outside it
        std::uint8_t Bits = 0;    // argument kinds and flags
    } m;
};

struct ObjectLine::Extra {
    SharedText Label;
    SharedText Value;
    SharedText ArgText[3];
    int DataByteCount = 0;
};

inline const SharedText& ObjectLine::LabelText() const
{
    return mExtra ? mExtra->Label : NoText();
}

inline std::string_view ObjectLine::Value() const
{
    return mExtra ? mExtra->Value.str() : std::string_view();
}

inline int ObjectLine::ByteCount() const
{
    if (Purpose() == olDataLocation) return mExtra->DataByteCount;
    return InstructionByteCount(Arg1Type(), Arg2Type(), Arg3Type());
}

// A program holds two or three of these per source line: with its texts shared and its numbers
// small, a line fits one cache line.
static_assert(sizeof(ObjectLine) <= 64);

// The compile's object code in address order.
using ObjectLines = std::vector<ObjectLine>;

// The value text of one argument of the given kind (decimal bytes joined by ",").
std::string FormatArg(const std::string& Text, int Kind);

}  // namespace qarn
