// One entry of the symbol table: a variable, parameter, DataTable, routine, event handler, line
// label, constant view ("W_"/"B_") or scratch word, with its storage label and values.
#pragma once

#include <string>
#include <string_view>

#include "compiler/SharedText.h"
#include "compiler/Variant.h"

namespace qarn {

// The fields a lookup and an operand read (name, storage label, scope, type and class) share the
// symbol's first cache line; the rest follow in its second.
class alignas(64) Symbol {
public:
    std::string Name;         // as written; "W_"/"B_" & n for constants; "Line" & n for labels
    SharedText ResolvedName;  // the storage label
    SharedText ParentName;    // "Program" or the routine / event handler
    int SymbolType = 0;       // eElementType
    int SymbolClass = 0;      // eElementClass
    int SymbolScope = 1;      // eSymbolScope; stored only, lookups go by ParentName
    bool IsHighByte = false;  // the zero high byte ("W_") of a constant that fits one byte
    int Address = 0;          // data address, filled by the variables window
    int DeclareLineNo = 0;    // LineNumber of the declaring line; 0 when there is none

    const Variant& DefaultValue() const
    {
        if (mGrowing) SettleGrowingText();
        return mDefaultValue;
    }
    // Stores the value; DebugValue becomes its text and IsDefaulted true.
    void SetDefaultValue(Variant Value);
    bool IsDefaulted() const { return mIsDefaulted; }
    // SetDefaultValue with the value's text followed by Separator and Text (Text alone when the
    // value is empty), in time proportional to Text: a DataTable grows this way line by line.
    void AppendDefaultText(std::string_view Text, std::string_view Separator);

    // The text of the default value is made when it is first asked for: most symbols are never
    // shown in a variables window.
    const std::string& DebugValue() const;
    // Takes the controller's raw reply to one memory read and stores it formatted for this
    // symbol's type (see Symbol.cpp).
    void SetDebugValue(const std::string& Reply);

private:
    void SettleGrowingText() const;

    bool mIsDefaulted = false;
    // While a DataTable grows line by line its text is built in mDebugValue, which is that
    // very text, where appending is cheap (a value's text is shared and never changes); it
    // becomes the value when the value is next read.
    mutable bool mGrowing = false;
    // The debug value is the text of mDefaultValue and has not been made from it yet.
    mutable bool mDebugStale = false;
    mutable Variant mDefaultValue;
    mutable std::string mDebugValue;
};

}  // namespace qarn
