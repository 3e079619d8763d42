// Argument templates of the built-in functions: one template per written argument, then the
// template of the variable that receives the result.
#pragma once

#include <string>
#include <vector>

#include "compiler/LineElement.h"

namespace qarn {

class Compiler;
class SourceLine;

// True for the tokens of the built-in functions: "F1" to "F17" and "F20" to "F28" (any case).
bool IsBuiltInFunctionToken(const std::string& Token);

// The templates of the built-in function with this token (case-insensitive), in argument order
// with the result template (class 0, use 2) last. Empty for a refused function ("E39"), for a POP
// into a target of no storable type ("E24" naming the target), and without a message for a token
// that names no built-in function.
std::vector<LineElement> GetSystemFunctionArgs(Compiler& C, const std::string& Token,
                                               SourceLine& Line);
// The same templates without a copy: the table's own list, or Scratch (made here) for POP and
// for the empty cases. The reference stays valid while Scratch does.
const std::vector<LineElement>& SystemFunctionArgs(Compiler& C, const std::string& Token,
                                                   SourceLine& Line,
                                                   std::vector<LineElement>& Scratch);

}  // namespace qarn
