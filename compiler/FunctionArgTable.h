// Argument templates of the built-in functions: one template per written argument, then the
// template of the variable that receives the result.
#pragma once

#include <string>
#include <vector>

namespace qarn {

class Compiler;
class SourceLine;
class LineElement;

// The templates of the built-in function with this token (case-insensitive), in argument order
// with the result template last. Empty for a refused function ("E39"), for a POP into a target of
// no storable type ("E24"), and without a message for a token that names no built-in function.
std::vector<LineElement> GetSystemFunctionArgs(Compiler& C, const std::string& Token,
                                               SourceLine& Line);

}  // namespace qarn
