#include "compiler/Compiler.h"

#include <algorithm>
#include <functional>

#include <exception>
#include <new>

#include "codegen/GeneratorDispatch.h"
#include "compiler/BlockStructure.h"
#include "compiler/DataStorage.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "compiler/ObjectFileWriter.h"
#include "compiler/SourceLoader.h"
#include "compiler/StatementParsers.h"
#include "compiler/Types.h"

namespace qarn {

namespace {
constexpr int kEndOfFileLineNo = 9999;
constexpr double kLargeProgramAddress = 21000;
}  // namespace

Compiler::Compiler(IHost* HostIn, ISettings* SettingsIn) : Host(HostIn), Settings(SettingsIn)
{
    Errors.SetHost(HostIn);
    gStateStack.push_back(csOutside);
}

Compiler::~Compiler() = default;

void Compiler::Yield()
{
    if (Host) Host->OfferTurn();
}

void Compiler::MsgBox(const std::string& Text)
{
    if (Host) Host->MsgBox(Text);
}

Variant Compiler::GetConfig(int Number, const std::string& SubKey)
{
    return Settings ? Settings->GetConfig(Number, SubKey) : Variant();
}

// The pointers are compared so that the closing of an older window does not detach the one now in
// use.
void Compiler::ObjectCodeWindowClosed(IObjectCodeWindow* Window)
{
    if (ObjectCodeWindow == Window) ObjectCodeWindow = nullptr;
}

std::string Compiler::GetConstant(const std::string& Token)
{
    const Command* cmd = Commands.GetCommand(Token);
    if (!cmd) {
        // Once per run: every line that needs the constant asks again.
        const bool shown =
            std::any_of(mMissingConstants.begin(), mMissingConstants.end(),
                        [&](const std::string& T) { return EqualsNoCase(T, Token); });
        if (!shown) {
            mMissingConstants.push_back(Token);
            MsgBox("Could not locate Constant " + Token +
                   " Config file may be corrupt or wrong version.");
        }
        return "";
    }
    Symbols.AddConstant(cmd->CommandText(), cmd->Description(), etByte);
    return cmd->CommandText();
}

// --- Source lines ---

SourceLinePtr Compiler::NewSourceLine()
{
    return mLineStore.Create(*this);
}

SourceLine& Compiler::AppendSourceLine(SourceLinePtr Line)
{
    // The reference returned is to the line itself, not to its slot in the vector, so later
    // appends leave it valid.
    gSourceLines.push_back(std::move(Line));
    SourceLine& added = *gSourceLines.back();
    // Set after the append, so the first line gets 1. GetSourceLine and the block links depend on
    // this numbering, and 0 stays free to mean no line.
    added.LineNumber = static_cast<int>(gSourceLines.size());
    return added;
}

bool Compiler::InitCompiler()
{
    try {
        // The previous run's lines end in the order they were made, then their storage goes
        // back at once.
        gSourceLines.clear();
        mEndOfFileLine.reset();
        mLineStore.Release();
        Symbols.InitSymbols();
        gStateStack.assign(1, csOutside);
        gStructStack.clear();
        gCurrentParent = "Program";
        gSourceLineCounter = 0;
        gCompilerOption = false;
        gMainBlockOpened = false;
        gMainBlockClosed = false;
        gIncludeLevel = 0;
        gFileLoads = 0;
        gBytesLoaded = 0;
        gDataTableBytes = 0;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- Entry points ---

bool Compiler::BeginRun(IOutputWindow* OutputForm, const std::string& FileName)
{
    Errors.SetOutputWindow(OutputForm);
    Errors.StartRun();
    mMissingConstants.clear();
    if (!InitCompiler()) return false;
    if (Out()) Out()->StartCompile(FileName);
    return true;
}

void Compiler::EndRun()
{
    if (Out()) Out()->EndCompile(Errors.GetErrorMessage(msgCompileFinished));
}

void Compiler::ReportRunFailure(const char* What)
{
    Errors.ReportError(msgInternalFailure, nullptr, std::string(What));
}

void Compiler::ReportRunFailure(const std::exception& Failure)
{
    if (!dynamic_cast<const std::bad_alloc*>(&Failure)) return ReportRunFailure(Failure.what());
    // Out of memory: what the run holds goes back first, so the report (and the program) has
    // room again; a run's partial results are not kept anyway.
    ReleaseRunResults();
    Errors.ReportError(msgOutOfMemory);
}

void Compiler::ReleaseRunResults()
{
    InitCompiler();
    gObjectLines.Release();
}

bool Compiler::CompileSource(const std::string& PathName, const std::string& FileName,
                             const std::string& ObjFolder, const std::string& ObjFileName,
                             IObjectCodeWindow* ObjectCodeForm, IOutputWindow* OutputForm)
{
    ObjectCodeWindow = ObjectCodeForm;
    return RunGuarded(OutputForm, FileName, [&] {
        return FullCompileStages(PathName, FileName, ObjFolder, ObjFileName);
    });
}

bool Compiler::FullCompileStages(const std::string& PathName, const std::string& FileName,
                                 const std::string& ObjFolder, const std::string& ObjFileName)
{
    if (!LoadSourceStage(PathName, FileName)) return false;
    if (!ParseSourceStage()) return false;
    if (!GenerateCodeStage()) return false;
    if (!AssignAddressesStage()) return false;
    // The window is shown only once the earlier stages have succeeded, so a program with load or
    // parse errors does not bring it up.
    if (ObjectCodeWindow) ObjectCodeWindow->Show();
    if (!WriteObjectCodeStage(ObjectCodeWindow, ObjFolder, ObjFileName)) return false;
    CheckProgramSize();
    return true;
}

bool Compiler::SyntaxCheck(const std::string& PathName, const std::string& FileName,
                           IOutputWindow* OutputForm)
{
    return RunGuarded(OutputForm, FileName,
                      [&] { return LoadSourceStage(PathName, FileName) && ParseSourceStage(); });
}

// One run of the stages: refused while another runs (the stages yield, so a second command can
// arrive meanwhile); a run-time failure becomes "E3003" ("E75" when memory ran out); EndCompile
// is written in every case.
bool Compiler::RunGuarded(IOutputWindow* OutputForm, const std::string& FileName,
                          const std::function<bool()>& Stages)
{
    if (mRunning || RefusedForConfiguration()) return false;
    mRunning = true;
    bool result = false;
    try {
        if (BeginRun(OutputForm, FileName)) result = Stages();
    } catch (const std::exception& e) {
        ReportRunFailure(e);
        result = false;
    } catch (...) {
        ReportRunFailure("Unexpected internal failure");
        result = false;
    }
    EndRun();
    Errors.EndRun();
    mRunning = false;
    return result;
}

// A configuration that did not load whole lacks keywords and message texts: a compile would
// give a box per message and a summary of no errors for a program never compiled.
bool Compiler::RefusedForConfiguration()
{
    if (!mConfigIncomplete) return false;
    MsgBox("The instruction configuration " + mConfigPath +
           " did not load completely, so nothing can be compiled. Correct the file, or choose "
           "another in the options, and start the program again.");
    return true;
}

void Compiler::CheckProgramSize()
{
    // Data storage is appended behind the code, so the last line's address covers both. An address
    // of 21000 gives no caution, 21001 does; a last line without a numeric address gives none. The
    // caution does not change the result of the compile.
    const ObjectLine* last = GetLastObjectLine();
    double address = 0;
    if (last && TryParseNumber(last->Address(), address) && address > kLargeProgramAddress)
        MsgBox("Caution. Program is larger than 20k. Be careful with stack and local variable use");
}

// --- Stages ---

bool Compiler::LoadSourceStage(const std::string& PathName, const std::string& FileName)
{
    try {
        if (Out()) Out()->StartCompileStage(Errors.GetErrorMessage(msgStage1Start));
        bool read = LoadKeyFile(PathName, FileName);
        ReportOpenBlockAtEnd();
        Errors.PostStageMessage(msgSourceLineCount, std::to_string(gSourceLines.size()));
        if (Out()) Out()->EndCompileStage(Errors.GetErrorMessage(msgStage1End));
        if (Errors.GetCompileErrorCount() < 1 && read) return true;
        Errors.PostStageMessage(msgStageFailed);
        return false;
    } catch (const std::exception& e) {
        ReportRunFailure(e);
        return false;
    }
}

void Compiler::ReportOpenBlockAtEnd()
{
    int state = CurrentCompileState();
    const char* code = nullptr;
    if (state == csDataTable || state == csRoutine) code = msgDataTableStillOpen;
    if (state == csEvent) code = msgEventStillOpen;
    if (code) ReportAtEndOfFile(code);
}

// A main block or an inner block still open after the last line: the program would run past
// its end into the data area, so it is refused like a routine left open.
void Compiler::ReportOpenBlockAfterParse()
{
    int state = CurrentCompileState();
    // The range relies on the order of eCompileState: csMainBlock (4) to csEndlessLoop (9) are
    // open blocks, while csError (10) lies outside it because its cause has been reported. Only
    // the innermost block is named: a loop left open inside a conditional gives the loop's code
    // alone.
    if (state >= csMainBlock && state <= csEndlessLoop) ReportAtEndOfFile(OpenBlockCode(state));
}

void Compiler::ReportAtEndOfFile(const char* Code)
{
    // A detached line that stands for the end of the file; it lives until the next run, as the
    // structure stack may refer to it.
    mEndOfFileLine = NewSourceLine();
    mEndOfFileLine->FileLineNo = kEndOfFileLineNo;
    Errors.ReportError(Code, mEndOfFileLine.get(), std::string("End of File:"));
    // Enters the sticky error state, which also puts this line's address on the structure stack
    // unless that state was already on top.
    ChangeStateAtEnd(*mEndOfFileLine);
}

bool Compiler::ParseSourceStage()
{
    if (Out()) Out()->StartCompileStage(Errors.GetErrorMessage(msgStage2Start));
    gStateStack.assign(1, csOutside);
    gStructStack.clear();
    for (auto& line : gSourceLines) {
        ParseLine(*line);
        Yield();
    }
    ReportOpenBlockAfterParse();
    ReportUsesOfEmptyDataTables(*this);
    if (!gMainBlockOpened) Errors.ReportError(msgNoMainBlock);
    bool ok = Errors.GetCompileErrorCount() < 1;
    if (!ok) Errors.PostStageMessage(msgStageFailed);
    if (Out()) Out()->EndCompileStage(Errors.GetErrorMessage(msgStage2End));
    return ok;
}

bool Compiler::GenerateCodeStage()
{
    gObjectLines.clear();
    ObjectLines& lines = gObjectLines.Edit();
    // Typical programs make two to two and a half object lines per source line: room for that
    // up front spares the moves of a growing vector.
    lines.reserve(gSourceLines.size() * 5 / 2);
    if (Out()) Out()->StartCompileStage(Errors.GetErrorMessage(msgStage3Start));
    for (auto& line : gSourceLines) {
        if (lines.empty() && line->GeneratesCode() && !TokenIs(line->Token, tkMainBlockStart)) {
            // The program's first code is not the main block: jump to the main block's label.
            lines.emplace_back().CreateObjectLine(*this, opJump, *line, "",
                                                  {Commands.GetCommandText(tkMainBlockStart)});
        }
        GenerateLine(*line, lines);
        Yield();
    }
    AllocateData(lines);
    Errors.PostStageMessage(msgObjectLineCount, std::to_string(lines.size()));
    if (Out()) Out()->EndCompileStage(Errors.GetErrorMessage(msgStage3End));
    return true;
}

bool Compiler::AssignAddressesStage()
{
    if (Out()) Out()->StartCompileStage(Errors.GetErrorMessage(msgStage4Start));
    int total = LabelManager::AssignAddresses(gObjectLines.Edit());
    ResolveAddresses();
    Errors.PostStageMessage(msgProgramByteCount, std::to_string(total));
    if (Out()) Out()->EndCompileStage(Errors.GetErrorMessage(msgStage4End));
    return true;
}

bool Compiler::WriteObjectCodeStage(IObjectCodeWindow* ObjectCodeForm, const std::string& ObjFolder,
                                    const std::string& ObjFileName)
{
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function of the same name.
    return qarn::WriteObjectCodeStage(*this, ObjectCodeForm, ObjFolder, ObjFileName);
}

// --- The work other modules do inside the stages ---

bool Compiler::LoadKeyFile(const std::string& PathName, const std::string& FileName)
{
    return LoadSourceFile(*this, PathName, FileName, true, nullptr);
}

int Compiler::CurrentCompileState()
{
    return GetCompileState(*this);
}

void Compiler::ChangeStateAtEnd(SourceLine& Line)
{
    ChangeCompileState(*this, csError, Line);
}

void Compiler::ParseLine(SourceLine& Line)
{
    Line.ParseSourceLine();
}

void Compiler::GenerateLine(SourceLine& Line, std::vector<ObjectLine>& Out)
{
    AppendObjectLines(Line, Out);
}

void Compiler::AllocateData(std::vector<ObjectLine>& Out)
{
    AppendDataStorage(*this, Out);
}

void Compiler::ResolveAddresses()
{
    Labels.ResolveLabels(*this, gObjectLines.Edit());
}

// --- Lookups ---

SourceLine* Compiler::GetSourceLine(int LineNumber) const
{
    // A link of 0 and a number past the end both give nullptr, so callers can pass an unset link
    // without testing it.
    if (LineNumber < 1 || LineNumber > static_cast<int>(gSourceLines.size())) return nullptr;
    return gSourceLines[static_cast<std::size_t>(LineNumber - 1)].get();
}

int Compiler::GetSourceLineNoForAddress(int Address) const
{
    for (const ObjectLine& line : gObjectLines) {
        double a = 0;
        // Addresses are text and are compared as numbers; lines without a numeric one are passed
        // over. When several lines share an address, the first wins. The result 0 means not found.
        if (TryParseNumber(line.Address(), a) && a == Address) return line.SourceLineNo();
    }
    return 0;
}

SourceLine* Compiler::FindStructStart(int LineNumber) const
{
    // Bounded by the number of lines, so links that run in a circle cannot hang the walk.
    for (std::size_t steps = 0; LineNumber > 0 && steps <= gSourceLines.size(); ++steps) {
        SourceLine* line = GetSourceLine(LineNumber);
        if (!line) return nullptr;
        if (line->Purpose == lpBlockStart) return line;
        LineNumber = line->StructPrevLineNo;
    }
    return nullptr;
}

// The forward counterpart, along StructNextLineNo: from 10 it goes to 14 and then 20. A line
// receives its forward link only when the next line of its block is handled, so in a block still
// open the walk ends at 0 and gives nullptr.
SourceLine* Compiler::FindStructEnd(int LineNumber) const
{
    for (std::size_t steps = 0; LineNumber > 0 && steps <= gSourceLines.size(); ++steps) {
        SourceLine* line = GetSourceLine(LineNumber);
        if (!line) return nullptr;
        if (line->Purpose == lpBlockEnd) return line;
        LineNumber = line->StructNextLineNo;
    }
    return nullptr;
}

// The pointer is into the vector and holds only until gObjectLines next changes.
const ObjectLine* Compiler::GetLastObjectLine() const
{
    return gObjectLines.empty() ? nullptr : &gObjectLines.back();
}

}  // namespace qarn
