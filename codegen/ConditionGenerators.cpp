// Temporary bodies: each generator yields no object lines until it is filled in.
#include "codegen/ConditionGenerators.h"

namespace qarn {

ObjectLines GenerateIf(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateElse(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateLineLabel(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateWhile(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateConditionJump(Compiler& /*C*/, SourceLine& /*Line*/, int /*JumpLineNo*/, bool& Ok) {
  Ok = true;
  return {};
}

}  // namespace qarn
