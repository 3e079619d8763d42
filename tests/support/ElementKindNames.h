// The element kinds by name, for the compact text forms of line elements in test expectations:
// "Var,Byte,In" reads where "0,1,1" had to be looked up. A code outside the enumerations
// prints as its number, so a wrong code still shows.
#pragma once

#include <string>

#include "compiler/Types.h"

namespace qarn::test {

inline std::string ClassName(int Class)
{
    switch (Class) {
        case ecVariable:
            return "Var";
        case ecNamedConstant:
            return "Const";
        case ecLiteral:
            return "Lit";
        case ecLineLabel:
            return "Label";
        case ecOperator:
            return "Op";
        case ecRoutine:
            return "Routine";
        case ecEventHandler:
            return "Handler";
        case ecAnyClass:
            return "AnyClass";
        default:
            return std::to_string(Class);
    }
}

inline std::string TypeName(int Type)
{
    switch (Type) {
        case etUntyped:
            return "Untyped";
        case etByte:
            return "Byte";
        case etWord:
            return "Word";
        case etBoolean:
            return "Bool";
        case etDataPointer:
            return "Pointer";
        case etDataTable:
            return "Table";
        case etAnyType:
            return "AnyType";
        default:
            return std::to_string(Type);
    }
}

inline std::string UseName(int Use)
{
    switch (Use) {
        case euNone:
            return "None";
        case euInput:
            return "In";
        case euOutput:
            return "Out";
        case euAnyUse:
            return "AnyUse";
        default:
            return std::to_string(Use);
    }
}

// "Class,Type,Use", the order of the element's text forms.
inline std::string KindText(int Class, int Type, int Use)
{
    return ClassName(Class) + "," + TypeName(Type) + "," + UseName(Use);
}

}  // namespace qarn::test
