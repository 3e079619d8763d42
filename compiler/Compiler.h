// The compiler: the one owner of every compiler module's state for the program's life (command
// and message tables, symbol and label tables, source and object lines, block stacks), the
// compile driver with its five stages, and the lookups on the last compile's results.
// Parsers and generators take a Compiler&, so a test builds its own.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler/CommandManager.h"
#include "compiler/ErrorHandler.h"
#include "compiler/Interfaces.h"
#include "compiler/LabelManager.h"
#include "compiler/ObjectLine.h"
#include "compiler/ObjectLineList.h"
#include "compiler/SharedText.h"
#include "compiler/SourceLine.h"
#include "compiler/SourceLineStore.h"
#include "compiler/SymbolManager.h"

namespace qarn {

class Compiler {
    // Where the source lines of a run live; declared first, so it outlives every line.
    SourceLineStore mLineStore;

public:
    explicit Compiler(IHost* Host = nullptr, ISettings* Settings = nullptr);
    virtual ~Compiler();

    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    // --- State (a public state record) ---
    CommandManager Commands;
    ErrorHandler Errors;
    SymbolManager Symbols;
    LabelManager Labels;

    // Every line of the key file and its includes in load order; position + 1 is LineNumber.
    std::vector<SourceLinePtr> gSourceLines;
    // The compiled program in address order: instructions, then the data area. The listing
    // window may keep a share of it, which no later change reaches.
    ObjectLineList gObjectLines;
    // Block-structure stacks (top = back): block states and the lines that opened them.
    std::vector<int> gStateStack;
    std::vector<SourceLine*> gStructStack;
    SharedText gCurrentParent{"Program"};
    bool gMainBlockOpened = false;
    bool gMainBlockClosed = false;
    bool gCompilerOption = false;
    int gSourceLineCounter = 0;
    // The DataTable whose data lines are being read.
    std::string gCurrentDataTable;
    // The bytes all DataTables hold so far (bounded, as the controller's memory is).
    std::size_t gDataTableBytes = 0;
    // Depth of source-file nesting while loading (1 for the key file).
    int gIncludeLevel = 0;
    // Source files read in this run (the key file and every include, each time it is read) and
    // their bytes.
    int gFileLoads = 0;
    std::size_t gBytesLoaded = 0;

    IHost* Host = nullptr;
    ISettings* Settings = nullptr;
    // The object-code window of the running compile (nullptr: none). A window that closes must
    // call ObjectCodeWindowClosed, as the stages yield and the user may close it meanwhile.
    IObjectCodeWindow* ObjectCodeWindow = nullptr;
    void ObjectCodeWindowClosed(IObjectCodeWindow* Window);

    // --- Environment helpers (safe without a host or settings) ---
    // Offers the host's message loop a turn (the stages do after every line).
    void Yield();
    void MsgBox(const std::string& Text);
    Variant GetConfig(int Number, const std::string& SubKey = "");

    // --- Instruction configuration ---
    // Reads the instruction configuration named by setting 9 into the command and message
    // tables; false when it could not be read whole. Until a later load succeeds, a compile or
    // syntax check is then refused with one message box naming the file.
    bool LoadInstructionConfig();
    bool LoadInstructionConfig(const std::string& FilePath);
    // Registers the named constant of Token in the symbol table and returns its keyword text;
    // "" with a message box when the token is missing.
    std::string GetConstant(const std::string& Token);

    // A run-time failure inside a stage: "E3003" with its text, or "E75" when memory ran out (the
    // run's lines and object lines are then given back first).
    void ReportRunFailure(const std::exception& Failure);
    void ReportRunFailure(const char* What);

    // --- Shortcuts to error reporting ---
    void ReportError(const std::string& Code, const SourceLine* Line = nullptr,
                     const std::optional<std::string>& Extra = std::nullopt)
    {
        Errors.ReportError(Code, Line, Extra);
    }
    // With an element's name or another shared text as the extra.
    void ReportError(const std::string& Code, const SourceLine* Line, const SharedText& Extra)
    {
        Errors.ReportError(Code, Line, std::string(Extra.str()));
    }

    // --- The compile driver ---
    // All five stages; true when all succeeded. Refused (false, nothing written) while another
    // compile or syntax check is running.
    bool CompileSource(const std::string& PathName, const std::string& FileName,
                       const std::string& ObjFolder, const std::string& ObjFileName,
                       IObjectCodeWindow* ObjectCodeForm, IOutputWindow* OutputForm);
    // Load and parse only; true when both succeeded.
    bool SyntaxCheck(const std::string& PathName, const std::string& FileName,
                     IOutputWindow* OutputForm);
    bool IsCompiling() const { return mRunning; }
    // Resets the per-run state; true on success.
    bool InitCompiler();

    // A new source line (takes the next counter value; not added to gSourceLines). It lives in
    // the compiler's line storage, so it must be ended before the next InitCompiler and before
    // the compiler itself.
    SourceLinePtr NewSourceLine();
    // Appends Line to gSourceLines and makes its LineNumber its position.
    SourceLine& AppendSourceLine(SourceLinePtr Line);

    // --- Lookups on the last run's results ---
    SourceLine* GetSourceLine(int LineNumber) const;
    int GetSourceLineNoForAddress(int Address) const;
    SourceLine* FindStructStart(int LineNumber) const;
    SourceLine* FindStructEnd(int LineNumber) const;
    const ObjectLine* GetLastObjectLine() const;
    // True when the label table was built by the compile that made today's symbol table, so a
    // variable's storage address can be looked up; false before the first full compile, and
    // after a syntax check or a compile that stopped before its address stage.
    bool AddressesMatchSymbols() const
    {
        return Labels.Exists() && Labels.SymbolGeneration() == Symbols.Generation();
    }

    // --- The stages (virtual so a test can put fakes in their place) ---
    virtual bool LoadSourceStage(const std::string& PathName, const std::string& FileName);
    virtual bool ParseSourceStage();
    virtual bool GenerateCodeStage();
    virtual bool AssignAddressesStage();
    virtual bool WriteObjectCodeStage(IObjectCodeWindow* ObjectCodeForm,
                                      const std::string& ObjFolder, const std::string& ObjFileName);

protected:
    // The work inside the stages that other modules do; virtual for the same reason.
    virtual bool LoadKeyFile(const std::string& PathName, const std::string& FileName);
    virtual int CurrentCompileState();
    virtual void ChangeStateAtEnd(SourceLine& Line);
    virtual void ParseLine(SourceLine& Line);
    // Appends the object lines of Line to Out.
    virtual void GenerateLine(SourceLine& Line, std::vector<ObjectLine>& Out);
    // Appends the data locations to Out.
    virtual void AllocateData(std::vector<ObjectLine>& Out);
    virtual void ResolveAddresses();

private:
    IOutputWindow* Out() const { return Errors.OutputWindow(); }
    bool BeginRun(IOutputWindow* OutputForm, const std::string& FileName);
    bool RunGuarded(IOutputWindow* OutputForm, const std::string& FileName,
                    const std::function<bool()>& Stages);
    bool FullCompileStages(const std::string& PathName, const std::string& FileName,
                           const std::string& ObjFolder, const std::string& ObjFileName);
    void ReportOpenBlockAtEnd();
    void ReportOpenBlockAfterParse();
    void ReportAtEndOfFile(const char* Code);
    void CheckProgramSize();
    void EndRun();
    void ReleaseRunResults();

    bool ReadInstructionConfig(const std::string& FilePath);
    bool RefusedForConfiguration();

    bool mRunning = false;
    bool mConfigIncomplete = false;  // the last configuration load failed
    std::string mConfigPath;         // the file of the last configuration load
    // Constants found missing in this run: each gives its message box once.
    std::vector<std::string> mMissingConstants;
    SourceLinePtr mEndOfFileLine;  // the detached line of an open block at the end
};

}  // namespace qarn
