#include "codegen/LoopGenerators.h"

#include "codegen/ConditionGenerators.h"
#include "codegen/ObjectLineBuilder.h"
#include "compiler/Compiler.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {
namespace {

ObjectLine Labelled(ObjectLine Line, const std::string& Label) {
  Line.setLabel(Label);
  return Line;
}

// True when the structure line before Line is the selection's opener, so no case body precedes
// Line and there is nothing to jump out of.
bool FollowsOpener(const Compiler& C, const SourceLine& Line) {
  const SourceLine* previous = C.GetSourceLine(Line.StructPrevLineNo);
  return previous != nullptr && previous->Purpose == lpBlockStart;
}

// The equality and inequality tests of a selector type; false for a type that has none.
bool CaseTestOpCodes(int SelectorType, int& EqualOp, int& NotEqualOp) {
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
void AppendCaseTests(Compiler& C, const SourceLine& Line,
                     const std::vector<const LineElement*>& Inputs, ObjectLines& Result) {
  const LineElement& selector = *Inputs.front();
  const std::string bodyLabel = LineLabelName(Line.LineNumber) + "a";
  int equalOp = 0;
  int notEqualOp = 0;
  const bool typed = CaseTestOpCodes(selector.ElementType, equalOp, notEqualOp);
  for (size_t i = 1; i < Inputs.size(); ++i) {
    ObjectLine test;
    if (!typed) {
      C.ReportError("E47", &Line);
    } else if (i + 1 < Inputs.size()) {
      test = NewInstruction(C, equalOp, Line, Line.ParsedLine,
                            {selector.ElementName, Inputs[i]->ElementName, bodyLabel});
    } else {
      test = NewInstruction(
          C, notEqualOp, Line, Line.ParsedLine,
          {selector.ElementName, Inputs[i]->ElementName, LineLabelName(Line.StructNextLineNo)});
    }
    if (i == 1) test.setLabel(LineLabelName(Line.LineNumber));
    Result.push_back(std::move(test));
  }
  if (Inputs.size() >= 3)
    Result.push_back(
        Labelled(NewInstruction(C, opNop, Line, "Mini Jump point to get the OR"), bodyLabel));
}

}  // namespace

ObjectLines GeneratePostTestLoopEnd(Compiler& C, SourceLine& Line) {
  bool ok = true;
  ObjectLines result = GenerateConditionJump(C, Line, Line.StructPrevLineNo, ok);
  if (!ok) result.emplace_back();  // the unfilled line that stands in for the refused test
  return result;
}

ObjectLines GenerateEndWhile(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  result.push_back(NewInstruction(C, opJump, Line, "End of While - Jump Back to While",
                                  {LineLabelName(Line.StructPrevLineNo)}));
  result.push_back(
      Labelled(NewInstruction(C, opNop, Line, Line.ParsedLine), LineLabelName(Line.LineNumber)));
  return result;
}

ObjectLines GenerateEndlessLoopEnd(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  result.push_back(NewInstruction(C, opJump, Line, "", {LineLabelName(Line.StructPrevLineNo)}));
  return result;
}

ObjectLines GenerateSelectStart(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  result.push_back(NewInstruction(C, opNop, Line, Line.ParsedLine));
  return result;
}

ObjectLines GenerateCase(Compiler& C, SourceLine& Line) {
  const SourceLine* closer = C.FindStructEnd(Line.StructNextLineNo);
  if (closer == nullptr) {
    C.ReportError("E46", &Line);
    return {};
  }
  const std::vector<const LineElement*> inputs =
      static_cast<const SourceLine&>(Line).GetElements(ecAnyClass, euInput, etAnyType);
  if (inputs.empty()) {
    C.ReportError("E22", &Line);
    return {};
  }
  ObjectLines result;
  if (!FollowsOpener(C, Line))
    result.push_back(
        NewInstruction(C, opJump, Line, "End of case block", {LineLabelName(closer->LineNumber)}));
  AppendCaseTests(C, Line, inputs, result);
  return result;
}

// The default case ends the previous case's body with a jump to the block's closer. Right after
// the opener there is no such body, and a jump there would skip the default's own body.
ObjectLines GenerateCaseElse(Compiler& C, SourceLine& Line) {
  ObjectLines result;
  if (!FollowsOpener(C, Line)) {
    const SourceLine* closer = C.FindStructEnd(Line.StructNextLineNo);
    const int endLine = closer != nullptr ? closer->LineNumber : Line.StructNextLineNo;
    result.push_back(NewInstruction(C, opJump, Line, "End of If block - Jump around Else block",
                                    {LineLabelName(endLine)}));
  }
  result.push_back(
      Labelled(NewInstruction(C, opNop, Line, Line.ParsedLine), LineLabelName(Line.LineNumber)));
  return result;
}

}  // namespace qarn
