// Small helpers the generators share: one instruction line in a call, the byte or word form
// of a type, and the element roles of a line.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/Compiler.h"
#include "compiler/FunctionsV2.h"
#include "compiler/ObjectLine.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {

// A new instruction line made by CreateObjectLine at the end of Out (made in place, so the line
// is never moved). The reference is valid until Out grows again.
inline ObjectLine& AddInstruction(ObjectLines& Out, Compiler& C, int OpCode, const SourceLine& Line,
                                  std::string_view Comment,
                                  std::initializer_list<std::string_view> Args = {})
{
    ObjectLine& line = Out.emplace_back();
    line.CreateObjectLine(C, OpCode, Line, Comment, Args);
    return line;
}

// A generator: appends the object lines of one source line to Out.
using LineGenerator = void (*)(Compiler& C, SourceLine& Line, ObjectLines& Out);

// The lines of one generator call as a vector of their own (the form a single call returns).
inline ObjectLines Collect(LineGenerator Generate, Compiler& C, SourceLine& Line)
{
    ObjectLines lines;
    Generate(C, Line, lines);
    return lines;
}

// The parts one after another (for comments built from names). Short texts, the usual
// case, live in the object itself; only a longer one takes an allocation. Read it while the
// object lives, e.g. as an argument in the expression that makes it.
class JoinText {
public:
    JoinText(std::initializer_list<std::string_view> Parts)
    {
        for (std::string_view p : Parts) mSize += p.size();
        char* out = mSize <= sizeof mInline ? mInline : (mLong.resize(mSize), mLong.data());
        for (std::string_view p : Parts) out = std::copy(p.begin(), p.end(), out);
    }
    JoinText(const JoinText&) = delete;
    JoinText& operator=(const JoinText&) = delete;

    std::string_view str() const
    {
        return {mSize <= sizeof mInline ? mInline : mLong.data(), mSize};
    }
    operator std::string_view() const { return str(); }

private:
    std::size_t mSize = 0;
    char mInline[120];
    std::string mLong;
};

// Byte and Boolean are one byte; Word and DataPointer two.
inline bool IsByteSized(int Type)
{
    return Type == etByte || Type == etBoolean;
}
inline bool IsWordSized(int Type)
{
    return Type == etWord || Type == etDataPointer;
}

// An element's value as text (a literal's or constant's value).
inline std::string ElementValueText(const LineElement& E)
{
    return SafeCStr(E.ElementValue);
}

// The first output variable and the first two inputs of a line, found in one pass over its
// elements (what GetElement gives for each: the empty element where there is none).
struct LineOperands {
    const LineElement* Target;
    const LineElement* First;
    const LineElement* Second;
};
inline LineOperands Operands(const SourceLine& Line)
{
    static const LineElement none;
    LineOperands found{&none, &none, &none};
    bool target = false;
    int inputs = 0;
    for (const LineElement& e : Line.GetAllElements()) {
        if (!target && e.ElementClass == ecVariable && e.ElementUse == euOutput) {
            found.Target = &e;
            target = true;
        }
        if (e.ElementUse == euInput && inputs < 2)
            (inputs++ == 0 ? found.First : found.Second) = &e;
    }
    return found;
}

// The first N inputs of a line, found in one pass (the empty element where there is none).
template <std::size_t N>
std::array<const LineElement*, N> FirstInputs(const SourceLine& Line)
{
    static const LineElement none;
    std::array<const LineElement*, N> found;
    found.fill(&none);
    std::size_t count = 0;
    for (const LineElement& e : Line.GetAllElements()) {
        if (e.ElementUse != euInput) continue;
        found[count] = &e;
        if (++count == N) break;
    }
    return found;
}

// The line's input elements in written order.
inline std::vector<const LineElement*> Inputs(const SourceLine& Line)
{
    return Line.GetElements(ecAnyClass, euInput, etAnyType);
}

}  // namespace qarn
