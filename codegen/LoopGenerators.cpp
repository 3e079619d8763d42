#include "codegen/LoopGenerators.h"

#include "codegen/ConditionGenerators.h"
#include "codegen/ObjectLineBuilder.h"
#include "compiler/Compiler.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

// True when the structure line before Line is the selection's opener, so no case body precedes
// Line and there is nothing to jump out of.
bool FollowsOpener(const Compiler& C, const SourceLine& Line)
{
    const SourceLine* previous = C.GetSourceLine(Line.StructPrevLineNo);
    return previous != nullptr && previous->Purpose == lpBlockStart;
}

// The equality and inequality tests of a selector type; false for a type that has none.
bool CaseTestOpCodes(int SelectorType, int& EqualOp, int& NotEqualOp)
{
    if (SelectorType == etByte) {
        EqualOp = opIfByteEqual;
        NotEqualOp = opIfByteNotEqual;
        return true;
    }
    if (SelectorType == etWord) {
        EqualOp = opIfWordEqual;
        NotEqualOp = opIfWordNotEqual;
        return true;
    }
    return false;
}

// The tests of one case: a match of any value but the last jumps to the body ("a" label), a
// mismatch of the last value jumps to the next structure line. The first test carries the case's
// own label, also when it stands in for a refused test.
void AddCaseTests(Compiler& C, const SourceLine& Line,
                  const std::vector<const LineElement*>& Inputs, ObjectLines& Out)
{
    const LineElement& selector = *Inputs.front();
    const JoinText bodyLabel({LineLabelText(Line.LineNumber), "a"});
    int equalOp = 0;
    int notEqualOp = 0;
    const bool typed = CaseTestOpCodes(selector.ElementType, equalOp, notEqualOp);
    for (size_t i = 1; i < Inputs.size(); ++i) {
        ObjectLine* test = nullptr;
        if (!typed) {
            C.ReportError(msgBadSelectorType, &Line);
            test = &Out.emplace_back();
        } else if (i + 1 < Inputs.size()) {
            test = &AddInstruction(Out, C, equalOp, Line, Line.ParsedLine,
                                   {selector.ElementName, Inputs[i]->ElementName, bodyLabel});
        } else {
            test = &AddInstruction(Out, C, notEqualOp, Line, Line.ParsedLine,
                                   {selector.ElementName, Inputs[i]->ElementName,
                                    LineLabelText(Line.StructNextLineNo)});
        }
        if (i == 1) test->setLabel(LineLabelText(Line.LineNumber));
    }
    if (Inputs.size() >= 3)
        AddInstruction(Out, C, opNop, Line, "Mini Jump point to get the OR").setLabel(bodyLabel);
}

}  // namespace

void GeneratePostTestLoopEnd(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    bool ok = true;
    GenerateConditionJump(C, Line, Line.StructPrevLineNo, ok, Out);
    if (!ok) Out.emplace_back();  // the unfilled line that stands in for the refused test
}

void GenerateEndWhile(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opJump, Line, "End of While - Jump Back to While",
                   {LineLabelText(Line.StructPrevLineNo)});
    AddInstruction(Out, C, opNop, Line, Line.ParsedLine).setLabel(LineLabelText(Line.LineNumber));
}

void GenerateEndlessLoopEnd(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opJump, Line, "", {LineLabelText(Line.StructPrevLineNo)});
}

void GenerateSelectStart(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    AddInstruction(Out, C, opNop, Line, Line.ParsedLine);
}

void GenerateCase(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    const SourceLine* closer = C.FindStructEnd(Line.StructNextLineNo);
    if (closer == nullptr) {
        C.ReportError(msgSelectWithoutEnd, &Line);
        return;
    }
    const std::vector<const LineElement*> inputs =
        static_cast<const SourceLine&>(Line).GetElements(ecAnyClass, euInput, etAnyType);
    if (inputs.empty()) {
        C.ReportError(msgSyntaxError, &Line);
        return;
    }
    if (!FollowsOpener(C, Line))
        AddInstruction(Out, C, opJump, Line, "End of case block",
                       {LineLabelText(closer->LineNumber)});
    AddCaseTests(C, Line, inputs, Out);
}

// The default case ends the previous case's body with a jump to the block's closer. Right after
// the opener there is no such body, and a jump there would skip the default's own body.
void GenerateCaseElse(Compiler& C, SourceLine& Line, ObjectLines& Out)
{
    if (!FollowsOpener(C, Line)) {
        const SourceLine* closer = C.FindStructEnd(Line.StructNextLineNo);
        const int endLine = closer != nullptr ? closer->LineNumber : Line.StructNextLineNo;
        AddInstruction(Out, C, opJump, Line, "End of If block - Jump around Else block",
                       {LineLabelText(endLine)});
    }
    AddInstruction(Out, C, opNop, Line, Line.ParsedLine).setLabel(LineLabelText(Line.LineNumber));
}

}  // namespace qarn
