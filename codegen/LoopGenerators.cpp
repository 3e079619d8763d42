// Temporary bodies: each generator yields no object lines until it is filled in.
#include "codegen/LoopGenerators.h"

namespace qarn {

ObjectLines GeneratePostTestLoopEnd(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateEndWhile(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateEndlessLoopEnd(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateSelectStart(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateCase(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateCaseElse(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

}  // namespace qarn
