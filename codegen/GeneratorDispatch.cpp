// The generator dispatch: each code-generating source line goes, by its token, to the one
// generator that turns it into object lines. A few tokens are handled here: the main block's
// END, the built-in functions the controller does not offer, and tokens that yield nothing.
#include "codegen/GeneratorDispatch.h"

#include <array>
#include <string_view>

#include "codegen/ArithmeticGenerators.h"
#include "codegen/ConditionGenerators.h"
#include "codegen/FunctionGenerators.h"
#include "codegen/LoopGenerators.h"
#include "codegen/ObjectLineBuilder.h"
#include "codegen/RoutineGenerators.h"
#include "codegen/StatementGenerators.h"
#include "compiler/BlockStructure.h"
#include "compiler/MessageCodes.h"

namespace qarn {
namespace {

// The generating tokens are a letter of D, F, M or S (either case) and a number below 64 written
// without leading zeros, so a token has a place in a small table: letter * 64 + number.
constexpr int kTokenNumbers = 64;
constexpr int kTokenSlots = 4 * kTokenNumbers;

int LetterIndex(char Letter)
{
    switch (Letter | 0x20) {  // either case
        case 'd':
            return 0;
        case 'f':
            return 1;
        case 'm':
            return 2;
        case 's':
            return 3;
        default:
            return -1;
    }
}

// The table place of Token; -1 for a token of another form.
int TokenSlot(std::string_view Token)
{
    const std::size_t size = Token.size();
    if (size < 2 || size > 3) return -1;
    const int letter = LetterIndex(Token[0]);
    const unsigned first = static_cast<unsigned>(Token[1] - '0');
    if (letter < 0 || first > 9) return -1;
    if (size == 2) return letter * kTokenNumbers + static_cast<int>(first);
    const unsigned second = static_cast<unsigned>(Token[2] - '0');
    if (first == 0 || second > 9) return -1;  // no leading zero
    const int number = static_cast<int>(first * 10 + second);
    return number < kTokenNumbers ? letter * kTokenNumbers + number : -1;
}

struct TokenGenerator {
    const char* Token;
    LineGenerator Generate;
};

constexpr TokenGenerator kGenerators[] = {
    // Routine linkage and calls.
    {tkDeclareRoutine, GenerateRoutineEntry},
    {tkDeclareEvent, GenerateEventEntry},
    {tkUserRoutineCall, GenerateRoutineCall},
    {tkCall, GenerateRoutineCall},
    {tkMainBlockStart, GenerateVariableDefaults},
    {tkRoutineEnd, GenerateReturn},
    {tkReturnValue, GenerateReturn},
    {tkEventEnd, GenerateCompleteEvent},
    // Conditions, loops and selection.
    {tkIf, GenerateIf},
    {tkElse, GenerateElse},
    {tkIfEnd, GenerateLineLabel},
    {tkRepeat, GenerateLineLabel},
    {tkSelectEnd, GenerateLineLabel},
    {tkForever, GenerateLineLabel},
    {tkWhile, GenerateWhile},
    {tkWhileEnd, GenerateEndWhile},
    {tkUntil, GeneratePostTestLoopEnd},
    {tkForeverEnd, GenerateEndlessLoopEnd},
    {tkSelectCase, GenerateSelectStart},
    {tkCase, GenerateCase},
    {tkCaseElse, GenerateCaseElse},
    // Assignments.
    {tkEquals, GenerateAssignment},
    {tkAdd, GenerateMathOperation},
    {tkDivide, GenerateMathOperation},
    {tkSubtract, GenerateMathOperation},
    {tkMultiply, GenerateMathOperation},
    {tkRemainder, GenerateMathOperation},
    {tkLogicalAnd, GenerateMathOperation},
    {tkLogicalOr, GenerateMathOperation},
    // Built-in functions.
    {tkReadBattery, GenerateReadBattery},
    {tkSetDataPointer, GenerateSetDataPointer},
    {tkPop, GeneratePop},
    {tkReadJoystick, GenerateReadJoystick},
    {tkReadDigitalInput, GenerateReadDigitalInput},
    {tkReadAnalogInput, GenerateReadAnalogInput},
    {tkReadTimedInput, GenerateReadTimedInput},
    {tkReadTimedInput2, GenerateReadTimedInput2},
    {tkGetProgramNumber, GenerateGetProgramNumber},
    {tkReadButton, GenerateReadButton},
    {tkReadPulseCountDigital, GenerateReadPulseCountDigital},
    {tkReadPulseCountTimed, GenerateReadPulseCountTimed},
    {tkConvertWord, GenerateConvertWord},
    {tkConvertWord2, GenerateConvertWord2},
    {tkConvertByte, GenerateConvertByte},
    {tkRandomizeByte, GenerateRandomizeByte},
    {tkComplementByte, GenerateComplementByte},
    {tkGetClockTicks, GenerateGetClockTicks},
    {tkNot, GenerateNot},
    {tkReadJoystick2, GenerateReadJoystick2},
    {tkReadData, GenerateReadData},
    // Fixed-opcode statements.
    {tkPlaySoundZero, GeneratePlaySoundZero},
    {tkEmergencyStop, GenerateEmergencyStop},
    {tkPowerOff, GeneratePowerOff},
    {tkEscape, GenerateEscape},
    {tkDisableEvents, GenerateDisableEvents},
    {tkEnableEvents, GenerateEnableEvents},
    {tkWriteData, GenerateWriteData},
    {tkStopMotors, GenerateStopMotors},
    {tkSetMotor, GenerateSetMotor},
    {tkDeferEvents, GenerateDeferEvents},
    {tkPush, GeneratePush},
    {tkCalibrateJoystick, GenerateCalibrateJoystick},
    {tkSetActionPort, GenerateSetActionPort},
    {tkDisplayHex, GenerateDisplayHex},
    {tkDisplayNumber, GenerateDisplayNumber},
    {tkSetLeds, GenerateSetLeds},
    {tkSetServo, GenerateSetServo},
    {tkSetServoPercent, GenerateSetServoPercent},
    {tkPlaySound, GeneratePlaySound},
    {tkPlayTune, GeneratePlayTune},
    {tkIncrement, GenerateIncrement},
    {tkDecrement, GenerateDecrement},
    {tkWaitForTime, GenerateWaitForTime},
    {tkSetEventWatch, GenerateSetEventWatch},
    {tkRemoveEventWatch, GenerateRemoveEventWatch},
    {tkRaiseEvent, GenerateRaiseEvent},
};

using GeneratorTable = std::array<LineGenerator, kTokenSlots>;

GeneratorTable MakeGenerators()
{
    GeneratorTable table{};
    for (const TokenGenerator& g : kGenerators) table[TokenSlot(g.Token)] = g.Generate;
    return table;
}

// The generator of Token; null when the table has none.
LineGenerator FindGenerator(std::string_view Token)
{
    static const GeneratorTable table = MakeGenerators();
    const int slot = TokenSlot(Token);
    return slot < 0 ? nullptr : table[slot];
}

bool IsAnyOf(std::string_view Token, std::initializer_list<std::string_view> Tokens)
{
    for (std::string_view t : Tokens)
        if (TokenIs(Token, t)) return true;
    return false;
}

// The main block's end: END, labelled with the keyword text of its closer.
void GenerateMainBlockEnd(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opEnd, Line, Line.ParsedLine)
        .setLabel(C.Commands.GetCommandText(tkMainBlockEnd));
}

// An empty double-quoted text becomes the constant of no name: it has no byte to give. The line
// is still compiled (the constant reads 0), so the labels of its structure stay in place.
void ReportEmptyTextOperands(Compiler& C, const SourceLine& Line)
{
    for (const LineElement& e : Line.GetAllElements()) {
        const bool constant = e.ElementClass == ecLiteral || e.ElementClass == ecNamedConstant;
        if (constant && e.ElementName.size() == 2 &&
            (EqualsNoCase(e.ElementName, "B_") || EqualsNoCase(e.ElementName, "W_"))) {
            C.ReportError(msgSyntaxError, &Line);
            return;
        }
    }
}

}  // namespace

void AppendObjectLines(SourceLine& Line, ObjectLines& Out)
{
    if (!Line.GeneratesCode()) return;
    Compiler& c = Line.GetCompiler();
    ReportEmptyTextOperands(c, Line);
    if (LineGenerator generate = FindGenerator(Line.Token)) return generate(c, Line, Out);
    if (TokenIs(Line.Token, tkMainBlockEnd)) return GenerateMainBlockEnd(c, Line, Out);
    if (IsAnyOf(Line.Token, {tkReceive, tkTransmit, tkReadInputs, tkReadOutputs, tkReadStatus})) {
        c.ReportError(msgNotAvailable, &Line);  // built-in functions the controller does not offer
        return;
    }
    if (IsAnyOf(Line.Token,
                {tkDataTableEnd, tkSleep, tkReset, tkLessOrEqual, tkGreaterOrEqual, tkLessThan,
                 tkGreaterThan, tkNotEqual, tkGreaterOrEqual2, tkLessOrEqual2, tkNotEqual2}))
        return;
    c.MsgBox(
        "Internal Compiler Error: Unknown or illegal Command Token  passed to GenerateObjectLines");
    ChangeCompileState(c, csError, Line);
}

ObjectLines SourceLine::GenerateObjectLines()
{
    ObjectLines lines;
    AppendObjectLines(*this, lines);
    return lines;
}

}  // namespace qarn
