// The data area: one data location per variable (Byte, Word, Boolean, DataPointer), per
// DataTable byte and per constant entry, laid out from the symbol table in insertion order,
// variables first and constants after them. Its labels are the storage labels that the
// generated instructions name.
#pragma once

#include <string>

#include "compiler/ObjectLine.h"
#include "compiler/Variant.h"

namespace qarn {

class Compiler;
class IHost;
class Symbol;

// The data locations of the whole symbol table, in layout order.
ObjectLines AllocateDataStorage(Compiler& C);
// The same locations appended to Out (after the program's code, in the room it has left).
void AppendDataStorage(Compiler& C, ObjectLines& Out);

// Appends one location per item of the DataTable's byte list: labelled R, R & "1", R & "2", ...
void AllocateDataTable(ObjectLines& Result, const Symbol& Sym, IHost* Host = nullptr);

// The byte text of a constant value: a whole number as written, a number with a fraction
// rounded (half to even), a character as its code; "0" for an empty value.
std::string FormatByteConstant(const Variant& V);

// The two-byte text of a constant value, high byte first ("300" -> "1,44", "7" -> "0,7",
// "AB" -> "65,66"); "0,0" for an empty value.
std::string FormatWordConstant(const Variant& V);

}  // namespace qarn
