// The main window's compile, syntax-check, download, debug and view commands, and its handlers
// for the events of the compiler-output, object-code and terminal windows. One object per main
// window, owned by it; it connects itself to the main window's menus and toolbars.
#pragma once

#include "compiler/Compiler.h"
#include "ide/ITerminal.h"
#include "ide/IdeContext.h"
#include "ide/clsLineXref.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <vector>

class QDialog;

namespace qarn {

class frmCompilerOutput;
class frmMain;
class frmObjectCode;
class frmSource;

class MainCompileCommands : public QObject, public ITerminalEvents {
    Q_OBJECT
public:
    MainCompileCommands(frmMain& Main, IdeContext& Context, Compiler& TheCompiler);
    ~MainCompileCommands() override;

    // Windows built elsewhere, connected when they exist; a command whose window is missing
    // does nothing.
    TerminalFactory CreateTerminal;
    std::function<void(ITerminal* Terminal)> OpenVariables;  // a new variables window per call
    std::function<QWidget*()> CreateCalculator;              // the one calculator, made once
    std::function<void()> ShowOptions;                       // the options dialog, modal
    // Shows a modal dialog of these commands (tests put their answers in its place).
    std::function<void(QDialog& Dialog)> RunModal;

    // Commands.
    void Menu_Compile_CompileSource_Click();
    void Menu_Compile_SyntaxCheck_Click();
    void Menu_Kelvane_OpenComms_Click();
    void Menu_Kelvane_DownloadCurrent_Click();
    void Menu_Kelvane_DowloadSaved_Click();
    void Menu_View_Variables_Click();
    void Menu_View_Calculator_Click();
    void Menu_View_Options_Click();

    // Events of the terminal (ITerminalEvents), the output window and the listing window.
    void ConnectionInitOK() override;
    void ConnectionLost() override;
    void FormClosing() override;
    void SyncToCodeLine(const QString& AddressHex) override;
    void DownloadRunning(bool Running) override;
    void mfrmCompilerOutput_ShowLineWithError(const clsLineXref& Xref);
    void mfrmObjectCode_FormClosing(frmObjectCode* Window);

    // True from the start of a compile or syntax check command until it has returned.
    bool IsCompiling() const { return mBusy || mCompiler.IsCompiling(); }
    frmCompilerOutput* CompilerOutput() const;
    frmObjectCode* ObjectCode() const;
    // The terminal while its window is open, else nullptr.
    ITerminal* Terminal() const;
    // The object file of the last compile that wrote it without reporting an error ("" when the
    // last compile failed or stopped earlier, or none ran).
    QString LastObjectFile() const { return mLastObjectFile; }
    // True from a download's start until its end.
    bool IsDownloading() const { return mDownloading; }

    // The object file of a key file: the object folder text followed directly by the file name
    // cut after its first "." and "obj".
    static QString ObjectFileName(const QString& FileTitle);
    // A code address as the controller shows it (hexadecimal digits, blanks ignored, up to the
    // first other character) as an unsigned 16-bit number.
    static int ParseCodeAddress(const QString& AddressHex);

private:
    enum class SaveOutcome { Saved, Declined, Failed };
    bool SelectFileToCompile();
    SaveOutcome EnsureSourceSaved();
    // The output window of a compile or syntax check, shown and active.
    frmCompilerOutput* NewCompilerOutput();
    // Lets the windows of a compile appear; false when the output window was closed meanwhile.
    bool ShowBeforeCompile(const QPointer<frmCompilerOutput>& Output);
    frmObjectCode* NewObjectCode();
    // The listing window of a compile: none when setting 4 is off.
    frmObjectCode* ListingForCompile();
    void OnCompilerOutputClosed(frmCompilerOutput* Window);
    void ScheduleDelete(QWidget* Window);
    void EndBusy();
    void ShowSourceLine(const QString& PathName, const QString& FileName, int LineNo);
    void ShowEndOfKeyFile();
    frmSource* OpenEditorForJump(const QString& Folder, const QString& Name);
    void ShowTerminal();
    void UpdateDownloadCommands();
    bool KeyFileIsTheCompiledOne() const;
    void MsgBox(const QString& Text);
    void ShowInternalError(const std::exception& Failure);

    frmMain& mMain;
    IdeContext& mContext;
    Compiler& mCompiler;
    ITerminal* mTerminal = nullptr;
    QPointer<QWidget> mTerminalWindow;
    QPointer<QWidget> mfrmCalc;
    std::vector<QPointer<QWidget>> mDeferredDeletes;  // windows closed while a compile ran
    QString mLastObjectFile;
    // The key file of the last compile, as its editor and its full name then.
    QPointer<frmSource> mLastCompiledKey;
    QString mLastCompiledName;
    bool mBusy = false;
    bool mLinkUp = false;       // from ConnectionInitOK until ConnectionLost or the closing
    bool mDownloading = false;  // a download runs in the terminal
};

}  // namespace qarn
