// Parsers of statement arguments, calls, assignments, return values, conditions, DataTable data
// and block statements. The second pass hands each of them the text after a line's keyword (or
// the right side of an assignment); they append the line's typed elements, resolve operands
// against the symbol table and report what is wrong with the line by message code.
#pragma once

#include <string>
#include <vector>

namespace qarn {

class Compiler;
class SourceLine;
class LineElement;

// --- Operands, argument lists, calls, assignments and returns ---

// Resolves one operand text against the symbol table (or registers it as a new literal or
// named constant) and checks its class and type. Class is the expected element class (0 variable,
// 2 literal), Type the expected element type (0 for any), IsSource true for an operand that is
// read. Always returns an element: an empty one when no operand could be made.
LineElement ParseOperand(Compiler& C, const std::string& Text, SourceLine& Line, int Use,
                         int Class, bool IsSource, int Type);

// A statement's comma-separated arguments, matched in order against its templates. With no
// templates nothing is examined.
void ParseArguments(Compiler& C, const std::string& ArgText, SourceLine& Line);
void ParseArguments(Compiler& C, const std::string& ArgText, SourceLine& Line,
                    const std::vector<LineElement>& Templates);

// name(args) of a user routine or built-in function. ResultVar is the text of the variable that
// receives the result ("" for none). Returns the trimmed text after the call's closing ")".
std::string ParseFunctionCall(Compiler& C, const std::string& Text, SourceLine& Line,
                              const std::string& ResultVar = "");

// Matches the written arguments (and the result variable, appended last) against a call's
// templates and adds the input elements to the line.
void ParseCallArguments(Compiler& C, const std::string& FuncName, const std::string& ResultVar,
                        std::vector<std::string> Args, SourceLine& Line,
                        const std::vector<LineElement>& Templates);

// The right side of a plain assignment: one operand, or operand operator operand. TargetType is
// the element type of the assignment's target.
void ParseAssignmentExpression(Compiler& C, const std::string& Expr, int TargetType,
                               SourceLine& Line);

// The value of a return statement inside a routine that returns one.
void ParseReturnValue(Compiler& C, const std::string& ArgText, SourceLine& Line);

// --- Conditions ---

// The condition of the conditional block opener: a comparison ended by the R1 keyword, or a call.
void ParseIfCondition(Compiler& C, const std::string& ArgText, SourceLine& Line);

// Adds the comparison operator element for OpText to the line (an empty element after "E29").
void ParseComparisonOperator(Compiler& C, const std::string& OpText, SourceLine& Line);

// --- DataTable data ---

// The DataTable header's text: the table's name, optionally the assignment keyword and data.
void ParseDataTableStart(Compiler& C, const std::string& ArgText, SourceLine& Line);
// One data list appended to the current DataTable's bytes.
void AppendDataTableValues(Compiler& C, const std::string& Text, SourceLine& Line);
// A fill line: reserves CountText zero bytes in the current DataTable.
void ParseDataTableFill(Compiler& C, const std::string& CountText, SourceLine& Line);

// --- Block statements ---

void ParseSelectExpression(Compiler& C, const std::string& ArgText, SourceLine& Line);
void ParseCaseValues(Compiler& C, const std::string& ArgText, SourceLine& Line);
void ParseLoopCondition(Compiler& C, const std::string& ArgText, SourceLine& Line);
void ParsePostTestLoopStart(Compiler& C, const std::string& ArgText, SourceLine& Line);
void ParseEndlessLoopStart(Compiler& C, const std::string& ArgText, SourceLine& Line);

}  // namespace qarn
