// One parsed element of a source line: an operand, an operator, a routine name or an argument
// template, with its type, class and use codes (Types.h), name and value.
#pragma once

#include <string>
#include <vector>

#include "compiler/Variant.h"

namespace qarn {

class LineElement {
public:
    int ElementType = 0;   // eElementType
    int ElementClass = 0;  // eElementClass
    int ElementUse = 0;    // eElementUse
    // As the generators use it: a variable's storage label, a constant's "B_"/"W_" name, a
    // literal's text, an operator's text, a routine's name.
    std::string ElementName;
    // A literal's or constant's value; an operator's token; a call's routine name.
    Variant ElementValue;
    // The allowed values of an argument template.
    std::vector<Variant> RestrictedToValues;

    // Sets the codes in the order Class, Type, Use (unlike the filter order of GetElements).
    void SetClassTypeUse(int Class, int Type, int Use)
    {
        ElementClass = Class;
        ElementType = Type;
        ElementUse = Use;
    }
    void SetClassTypeUse(int Class, int Type, int Use, std::vector<Variant> Values)
    {
        SetClassTypeUse(Class, Type, Use);
        RestrictedToValues = std::move(Values);
    }

    // A list of allowed values always exists here, so this is always true.
    bool ValueIsRestricted() const { return true; }
};

}  // namespace qarn
