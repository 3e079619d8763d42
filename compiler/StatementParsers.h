// Parsers of statement arguments, calls, assignments, return values, conditions, DataTable data
// and block statements. The second pass hands each of them the text after a line's keyword (or
// the right side of an assignment); they append the line's typed elements, resolve operands
// against the symbol table and report what is wrong with the line by message code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/LineElement.h"
#include "compiler/TextPieces.h"

namespace qarn {

class Compiler;
class SourceLine;

// --- Operands, argument lists, calls, assignments and returns ---

// Resolves one operand text against the symbol table (or registers it as a new literal or
// named constant) and checks its class and type. Class is the expected element class (0 variable,
// 2 literal), Type the expected element type (0 for any), IsSource true for an operand that is
// read. Always returns an element: an empty one when no operand could be made.
// An output that is not read (Use 2 with IsSource false: an assignment's target) must be a
// variable: a literal, constant or quoted text there reports "E24". Where a DataTable is expected
// (Type 5) only a DataTable variable is taken ("E24"). A declared constant too large for a byte,
// used where a byte is expected, reports "E53".
LineElement ParseOperand(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                         eElementClass Class, bool IsSource, eElementType Type);

// ParseOperand with the element made in place as the line's next element; it gives that
// element. AddVariableOperand: an operand that must be a variable (a selector): a literal,
// constant or quoted text reports "E24" and adds the empty element.
LineElement& AddOperand(Compiler& C, std::string_view Text, SourceLine& Line, eElementUse Use,
                        eElementClass Class, bool IsSource, eElementType Type);
LineElement& AddVariableOperand(Compiler& C, std::string_view Text, SourceLine& Line,
                                eElementUse Use, eElementType Type);

// A statement's comma-separated arguments, matched in order against its templates. With no
// templates nothing is examined.
void ParseArguments(Compiler& C, std::string_view ArgText, SourceLine& Line);
void ParseArguments(Compiler& C, std::string_view ArgText, SourceLine& Line,
                    const std::vector<LineElement>& Templates);

// name(args) of a user routine or built-in function. ResultVar is the text of the variable that
// receives the result ("" for none). Sets the line's Token to "F0" for a user routine, else to
// the function's token. Any other name (a variable, statement, declaration or constant keyword,
// an event handler) reports "E48". Returns the trimmed text after the call's closing ")".
std::string ParseFunctionCall(Compiler& C, std::string_view Text, SourceLine& Line,
                              std::string_view ResultVar = "");

// Matches the written arguments (and the result variable, appended last) against a call's
// templates and adds the input elements to the line.
void ParseCallArguments(Compiler& C, std::string_view FuncName, std::string_view ResultVar,
                        const TextPieces& Args, SourceLine& Line,
                        const std::vector<LineElement>& Templates);

// The right side of a plain assignment: one operand, or operand operator operand. TargetType is
// the element type of the assignment's target.
void ParseAssignmentExpression(Compiler& C, std::string_view Expr, eElementType TargetType,
                               SourceLine& Line);

// The value of a return statement inside a routine that returns one.
void ParseReturnValue(Compiler& C, std::string_view ArgText, SourceLine& Line);

// --- Conditions ---

// The condition of the conditional block opener: a comparison ended by the R1 keyword, or a call.
void ParseIfCondition(Compiler& C, std::string_view ArgText, SourceLine& Line);

// Adds the comparison operator element for OpText to the line (an empty element after "E29").
void ParseComparisonOperator(Compiler& C, const std::string& OpText, SourceLine& Line);

// Pieces shared by the conditional block and the loops.
// The words of a comparison: A, the operator word, B (a leading separator counts as part of B)
// and what remains.
void SplitComparison(std::string_view ArgText, std::string& A, std::string& Op, std::string& B,
                     std::string& Rest);
// The elements of a comparison, in this order: operator (class 5, value = its token), A, B.
// A first operand met for the first time takes B's type.
void ParseComparison(Compiler& C, const std::string& A, const std::string& Op, const std::string& B,
                     SourceLine& Line);
// The elements of a call condition, in this order: "%SysTemp" (class 0, Boolean, use 2), the
// call, its input arguments, and the call marker (class 5, value = the call's token, "F0" for a
// user routine), which is the line's last element. Leaves the line's Token as it found it.
// Refuses a built-in function other than NOT ("E37", nothing added: returns nothing) and a user
// routine whose result is not Byte or Boolean ("E24"). Returns the text after the call.
std::optional<std::string> ParseCallCondition(Compiler& C, std::string_view ArgText,
                                              SourceLine& Line);

// --- DataTable data ---

// The name a DataTable header begins with, which becomes the current DataTable, and the text
// after it in Rest; false after reporting "E22" when there is no name. Both passes read the
// header with it: the first declares the table, the second takes its data.
bool ParseDataTableHeader(Compiler& C, const std::string& ArgText, SourceLine& Line,
                          std::string& Name, std::string& Rest);
// The DataTable header's text: the table's name, optionally the assignment keyword and data.
void ParseDataTableStart(Compiler& C, const std::string& ArgText, SourceLine& Line);
// One data list appended to the current DataTable's bytes.
void AppendDataTableValues(Compiler& C, const std::string& Text, SourceLine& Line);
// A fill line: reserves CountText zero bytes in the current DataTable.
void ParseDataTableFill(Compiler& C, const std::string& CountText, SourceLine& Line);
// After the whole program is parsed: a DataTable that ended without data has no storage, so
// every line that names one (a data pointer set to it, a tune played from it) reports "E70".
void ReportUsesOfEmptyDataTables(Compiler& C);

// --- Block statements ---

// The selector of a selection block: one variable.
void ParseSelectExpression(Compiler& C, std::string_view ArgText, SourceLine& Line);
// A case line: a copy of the selection's selector element, then one element per case value in
// the selector's class and type. "E45" outside a selection, "E22" after the default case.
void ParseCaseValues(Compiler& C, std::string_view ArgText, SourceLine& Line);
// The default case of a selection (no text): a second default in one selection reports "E22".
void ParseDefaultCase(Compiler& C, SourceLine& Line);
// The condition of a pre-test loop's opener or a post-test loop's closer: a comparison (no R1
// keyword after it), or a call optionally compared with the keyword of C1 or C2 through the M2
// keyword. When it is compared with C2 (the inverse test), the call marker's ElementName is
// "C2"; with C1 it is "C1"; with no comparison it stays "".
void ParseLoopCondition(Compiler& C, std::string_view ArgText, SourceLine& Line);
void ParsePostTestLoopStart(Compiler& C, std::string_view ArgText, SourceLine& Line);
void ParseEndlessLoopStart(Compiler& C, std::string_view ArgText, SourceLine& Line);

}  // namespace qarn
