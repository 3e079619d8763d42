// One line of object code: a controller instruction (opcode and up to three typed arguments) or a
// data location (initial bytes of a variable or constant), with its label, address, comment and
// the source line that produced it. ObjectCodeLine is the line's object-file text.
#pragma once

#include <cstddef>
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
        : mLabel(std::move(Other.mLabel)),
          mComment(std::move(Other.mComment)),
          mParentName(std::move(Other.mParentName)),
          mValue(std::move(Other.mValue)),
          mArgSymbol{std::move(Other.mArgSymbol[0]), std::move(Other.mArgSymbol[1]),
                     std::move(Other.mArgSymbol[2])},
          mArgTexts(std::move(Other.mArgTexts)),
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

    std::string_view label() const { return mLabel; }
    const SharedText& LabelText() const { return mLabel; }
    void setLabel(std::string_view Label) { mLabel = SharedText::Intern(Label); }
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

    int Purpose() const { return m.Purpose; }
    std::string_view Value() const { return mValue; }
    int ByteCount() const
    {
        if (m.Purpose == olDataLocation) return m.DataByteCount;
        return InstructionByteCount(m.ArgType[0], m.ArgType[1], m.ArgType[2]);
    }
    int OpCode() const { return m.OpCode; }
    // The opcode's name; throws std::out_of_range for a number outside 0 to 100.
    std::string OpcodeName() const;

    int Arg1Type() const { return m.ArgType[0]; }
    int Arg2Type() const { return m.ArgType[1]; }
    int Arg3Type() const { return m.ArgType[2]; }
    int ArgType(int Index) const { return m.ArgType[Index - 1]; }  // Index 1 to 3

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
    void setArg(int Index, int Number);
    std::string ArgValue(int Index) const;

    std::string_view Arg1Symbol() const { return mArgSymbol[0]; }
    std::string_view Arg2Symbol() const { return mArgSymbol[1]; }
    std::string_view Arg3Symbol() const { return mArgSymbol[2]; }
    std::string_view ArgSymbol(int Index) const { return mArgSymbol[Index - 1]; }
    const SharedText& ArgSymbolText(int Index) const { return mArgSymbol[Index - 1]; }

    std::string_view Comment() const { return mComment; }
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

    // Every text is shared: the parent name and comments repeat over the lines of a source line,
    // argument symbols are the few labels and storage names a program uses again and again.
    SharedText mLabel;
    SharedText mComment;
    SharedText mParentName;
    SharedText mValue;
    SharedText mArgSymbol[3];
    // Argument values that are no plain number (rare), only when there is one.
    std::unique_ptr<SharedText[]> mArgTexts;
    struct Numbers {
        // An argument value is a plain number here or, when -1, the text in mArgTexts.
        int ArgNumber[3] = {-1, -1, -1};
        int Address = -1;  // -1: none yet
        int OpCode = 0;
        int SourceLineNo = 0;
        int DataByteCount = 0;
        signed char ArgType[3] = {atNone, atNone, atNone};
        signed char Purpose = olInstruction;
    } m;
    const SharedText& ArgText(int Pos) const;
};

// The compile's object code in address order.
using ObjectLines = std::vector<ObjectLine>;

// The value text of one argument of the given kind (decimal bytes joined by ",").
std::string FormatArg(const std::string& Text, int Kind);

}  // namespace qarn
