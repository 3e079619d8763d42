/*
 * Numbers each new line from its compiler's counter, classifies it by Purpose and Token, and keeps
 * its elements in the order they were added. Every lookup filters through Matches, so the list
 * forms and the single-element form agree on what a filter selects. What they find is handed out
 * in place, not copied.
 */
#include "compiler/SourceLine.h"

#include "compiler/Compiler.h"
#include "compiler/NoCase.h"
#include "compiler/Types.h"

namespace qarn {

SourceLine::SourceLine(Compiler& Owner) : mCompiler(&Owner)
{
    LineNumber = ++Owner.gSourceLineCounter;
}

bool SourceLine::GeneratesCode() const
{
    switch (Purpose) {
        case lpStatement:
        case lpBlockStart:
        case lpAssignment:
        case lpBlockMiddle:
        case lpCallAssignment:
        case lpDeclareRoutine:
        case lpDeclareEvent:
            return true;
        case lpBlockEnd:
            return !TokenIs(Token, tkDataTableEnd);  // a DataTable end carries no code
        default:
            return false;
    }
}

bool SourceLine::IsSystemFunctionCall() const
{
    return !Token.empty() && UpperChar(Token[0]) == 'F' && !TokenIs(Token, tkUserRoutineCall);
}

void SourceLine::AddElement(LineElement Element)
{
    mElements.push_back(std::move(Element));
}

bool SourceLine::Matches(const LineElement& E, eElementClass Class, eElementUse Use,
                         eElementType Type)
{
    // Each filter is tested on its own: with Use and Type at their any values, Class alone
    // decides.
    return (Class == ecAnyClass || E.ElementClass == Class) &&
           (Use == euAnyUse || E.ElementUse == Use) && (Type == etAnyType || E.ElementType == Type);
}

std::vector<LineElement*> SourceLine::GetElements(eElementClass Class, eElementUse Use,
                                                  eElementType Type)
{
    std::vector<LineElement*> found;
    for (LineElement& e : mElements)
        if (Matches(e, Class, Use, Type)) found.push_back(&e);
    return found;
}

std::vector<const LineElement*> SourceLine::GetElements(eElementClass Class, eElementUse Use,
                                                        eElementType Type) const
{
    std::vector<const LineElement*> found;
    for (const LineElement& e : mElements)
        if (Matches(e, Class, Use, Type)) found.push_back(&e);
    return found;
}

const LineElement& SourceLine::GetElement(eElementClass Class, eElementUse Use, eElementType Type,
                                          int Index) const
{
    // Static, so the reference returned for a miss outlives the call.
    static const LineElement empty;
    if (Index < 1) return empty;
    int seen = 0;
    // The count rises only on a match: if the first and fourth elements match, Index 2 gives the
    // fourth.
    for (const LineElement& e : mElements)
        if (Matches(e, Class, Use, Type) && ++seen == Index) return e;
    return empty;
}

}  // namespace qarn
