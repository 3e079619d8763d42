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
    {tkD7, GenerateRoutineEntry},
    {tkD8, GenerateEventEntry},
    {tkF0, GenerateRoutineCall},
    {tkS7, GenerateRoutineCall},
    {tkS1, GenerateVariableDefaults},
    {tkS2, GenerateReturn},
    {tks31, GenerateReturn},
    {tkS47, GenerateCompleteEvent},
    // Conditions, loops and selection.
    {tks38, GenerateIf},
    {tks39, GenerateElse},
    {tkS5, GenerateLineLabel},
    {tks40, GenerateLineLabel},
    {tks44, GenerateLineLabel},
    {tks45, GenerateLineLabel},
    {tkS49, GenerateWhile},
    {tkS6, GenerateEndWhile},
    {tkS48, GeneratePostTestLoopEnd},
    {tkS46, GenerateEndlessLoopEnd},
    {tks41, GenerateSelectStart},
    {tks43, GenerateCase},
    {tks42, GenerateCaseElse},
    // Assignments.
    {tkM2, GenerateAssignment},
    {tkM1, GenerateMathOperation},
    {tkM3, GenerateMathOperation},
    {tkM4, GenerateMathOperation},
    {tkM5, GenerateMathOperation},
    {tkM6, GenerateMathOperation},
    {tkM7, GenerateMathOperation},
    {tkM8, GenerateMathOperation},
    // Built-in functions.
    {tkF1, GenerateReadBattery},
    {tkF4, GenerateSetDataPointer},
    {tkF5, GeneratePop},
    {tkF6, GenerateReadJoystick},
    {tkF7, GenerateReadDigitalInput},
    {tkF8, GenerateReadAnalogInput},
    {tkF9, GenerateReadTimedInput},
    {tkF10, GenerateReadTimedInput2},
    {tkF11, GenerateGetProgramNumber},
    {tkF12, GenerateReadButton},
    {tkF13, GenerateReadPulseCountDigital},
    {tkF14, GenerateReadPulseCountTimed},
    {tkF15, GenerateConvertWord},
    {tkF16, GenerateConvertWord2},
    {tkF17, GenerateConvertByte},
    {tkF20, GenerateRandomizeByte},
    {tkF21, GenerateComplementByte},
    {tkF22, GenerateGetClockTicks},
    {tkF23, GenerateNot},
    {tkF27, GenerateReadJoystick2},
    {tkF28, GenerateReadData},
    // Fixed-opcode statements.
    {tkS9, GeneratePlaySoundZero},
    {tkS10, GenerateEmergencyStop},
    {tks11, GeneratePowerOff},
    {tks12, GenerateEscape},
    {tks13, GenerateDisableEvents},
    {tks14, GenerateEnableEvents},
    {tks17, GenerateWriteData},
    {tks18, GenerateStopMotors},
    {tks19, GenerateSetMotor},
    {tks20, GenerateDeferEvents},
    {tks21, GeneratePush},
    {tks22, GenerateCalibrateJoystick},
    {tks23, GenerateSetActionPort},
    {tks24, GenerateDisplayHex},
    {tks25, GenerateDisplayNumber},
    {tks26, GenerateSetLeds},
    {tks27, GenerateSetServo},
    {tks28, GenerateSetServoPercent},
    {tks29, GeneratePlaySound},
    {tks30, GeneratePlayTune},
    {tks32, GenerateIncrement},
    {tks33, GenerateDecrement},
    {tks34, GenerateWaitForTime},
    {tks35, GenerateSetEventWatch},
    {tks36, GenerateRemoveEventWatch},
    {tks37, GenerateRaiseEvent},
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
    AddInstruction(Out, C, opEnd, Line, Line.ParsedLine).setLabel(C.Commands.GetCommandText(tkS3));
}

// An empty double-quoted text becomes the constant of no name: it has no byte to give. The line
// is still compiled (the constant reads 0), so the labels of its structure stay in place.
void ReportEmptyTextOperands(Compiler& C, const SourceLine& Line)
{
    for (const LineElement& e : Line.GetAllElements()) {
        const bool constant = e.ElementClass == ecLiteral || e.ElementClass == ecNamedConstant;
        if (constant && e.ElementName.size() == 2 &&
            (EqualsNoCase(e.ElementName, "B_") || EqualsNoCase(e.ElementName, "W_"))) {
            C.ReportError("E22", &Line);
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
    if (TokenIs(Line.Token, tkS3)) return GenerateMainBlockEnd(c, Line, Out);
    if (IsAnyOf(Line.Token, {tkF2, tkF3, tkF24, tkF25, tkF26})) {
        c.ReportError("E39", &Line);  // built-in functions the controller does not offer
        return;
    }
    if (IsAnyOf(Line.Token,
                {tkS4, tks15, tks16, tkM9, tkM10, tkM11, tkM12, tkM13, tkM14, tkM15, tkM16}))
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
