// Temporary bodies: each generator yields no object lines until it is filled in.
#include "codegen/FunctionGenerators.h"

namespace qarn {

ObjectLines GenerateReadBattery(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateSetDataPointer(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GeneratePop(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadJoystick(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadDigitalInput(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadAnalogInput(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadTimedInput(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadTimedInput2(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateGetProgramNumber(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadButton(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadPulseCountDigital(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadPulseCountTimed(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateConvertWord(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateConvertWord2(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateConvertByte(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateRandomizeByte(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateComplementByte(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateGetClockTicks(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateNot(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadJoystick2(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

ObjectLines GenerateReadData(Compiler& /*C*/, SourceLine& /*Line*/) {
  return {};
}

}  // namespace qarn
