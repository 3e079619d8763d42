/*
 * Carries out the compile, download and view commands of the main window and ties the compiler to
 * its windows. A compile chooses the key file, saves it with its changed includes, prepares the
 * windows, gives them a turn of the message loop and then runs the compiler. That run can yield to
 * the user, so mBusy blocks a second compile and holds back window deletion, and pointers to
 * windows are tested again after calls that may handle events. The last object file and its key
 * file are remembered so that a download sends what belongs to the current key file. Messages and
 * code addresses lead back to source lines through ShowSourceLine.
 */
#include "ide/MainCompileCommands.h"

#include "compiler/FunctionsV1.h"
#include "compiler/FunctionsV2.h"
#include "compiler/MessageCodes.h"
#include "ide/IdeSettings.h"
#include "ide/KeyFileIncludes.h"
#include "ide/clsCommonDialog.h"
#include "ide/frmCalc.h"
#include "ide/frmCompileSelect.h"
#include "ide/frmCompilerOutput.h"
#include "ide/frmMain.h"
#include "ide/frmObjectCode.h"
#include "ide/frmOptions.h"
#include "ide/frmSaveWarning.h"
#include "ide/frmSource.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qarn {

namespace {

// While this setting is 0, EnsureSourceSaved shows the save warning; the dialog's check box sets
// it to 1.
constexpr int cfgSkipSaveWarning = 28;

// Compares the first seven characters without regard to case, so "newfile2" counts as well; a
// shorter title does not match.
bool IsNewFileTitle(const QString& Title)
{
    return Title.left(7).compare(QStringLiteral("NewFile"), Qt::CaseInsensitive) == 0;
}

// The file a source line was read from; an include name may carry its own folder or root.
QString SourceFilePath(const QString& PathName, const QString& FileName)
{
    // Backslashes become slashes first, so that one test finds a root in either style. A name with
    // a leading slash or a colon is taken as it stands; others are joined to PathName.
    QString Name = FileName;
    Name.replace(u'\\', u'/');
    if (Name.startsWith(u'/') || Name.contains(u':')) return Name;
    return JoinPath(PathName, Name);
}

// Both cases are accepted: 'f' becomes 'F' and gives 5 + 10 = 15. The result -1 marks a character
// that is no hex digit.
int HexDigit(QChar C)
{
    if (C >= u'0' && C <= u'9') return C.unicode() - u'0';
    const QChar Upper = C.toUpper();
    if (Upper >= u'A' && Upper <= u'F') return Upper.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

MainCompileCommands::MainCompileCommands(frmMain& Main, IdeContext& Context, Compiler& TheCompiler)
    : QObject(&Main), mMain(Main), mContext(Context), mCompiler(TheCompiler)
{
    // Dialogs, the calculator and the options are reached through replaceable functions; these are
    // the ones used unless others are set. ShowOptions calls RunModal when it runs, so a RunModal
    // replaced later applies to the options too.
    RunModal = [](QDialog& Dialog) { Dialog.exec(); };
    CreateCalculator = [this]() -> QWidget* { return new frmCalc(mMain.MdiArea()); };
    ShowOptions = [this] {
        frmOptions Options(mContext, &mMain);
        RunModal(Options);
    };
    const std::vector<std::pair<const char*, void (MainCompileCommands::*)()>> Commands = {
        {"Menu_Compile_CompileSource", &MainCompileCommands::Menu_Compile_CompileSource_Click},
        {"Menu_Compile_SyntaxCheck", &MainCompileCommands::Menu_Compile_SyntaxCheck_Click},
        {"Menu_Kelvane_OpenComms", &MainCompileCommands::Menu_Kelvane_OpenComms_Click},
        {"Menu_Kelvane_DownloadCurrent", &MainCompileCommands::Menu_Kelvane_DownloadCurrent_Click},
        {"Menu_Kelvane_DowloadSaved", &MainCompileCommands::Menu_Kelvane_DowloadSaved_Click},
        {"Menu_View_Variables", &MainCompileCommands::Menu_View_Variables_Click},
        {"Menu_View_Calculator", &MainCompileCommands::Menu_View_Calculator_Click},
        {"Menu_View_Options", &MainCompileCommands::Menu_View_Options_Click},
    };
    // The handlers are stored in the main window, so each holds a guarded pointer and does nothing
    // once this object is gone.
    QPointer<MainCompileCommands> Self(this);
    for (const auto& [Name, Handler] : Commands)
        mMain.SetCommandHandler(QString::fromUtf8(Name), [Self, Handler = Handler] {
            if (Self) (Self.data()->*Handler)();
        });
}

MainCompileCommands::~MainCompileCommands() = default;

void MainCompileCommands::MsgBox(const QString& Text)
{
    mContext.Prompts.MsgBox(Text);
}

// Gives null when no output window is open, and also when the main window holds a widget of
// another class there.
frmCompilerOutput* MainCompileCommands::CompilerOutput() const
{
    return qobject_cast<frmCompilerOutput*>(mMain.mfrmCompilerOutput.data());
}

frmObjectCode* MainCompileCommands::ObjectCode() const
{
    return qobject_cast<frmObjectCode*>(mMain.mfrmObjectCode.data());
}

ITerminal* MainCompileCommands::Terminal() const
{
    // The terminal counts as present while its window exists and is still the one the main window
    // holds. Callers ask again after steps that may close it instead of keeping the pointer.
    if (!mTerminal || !mTerminalWindow || mMain.mfrmTerminal.data() != mTerminalWindow.data())
        return nullptr;
    return mTerminal;
}

QString MainCompileCommands::ObjectFileName(const QString& FileTitle)
{
    return QString::fromStdString(ChangeExtension(FileTitle.toStdString(), "obj"));
}

int MainCompileCommands::ParseCodeAddress(const QString& AddressHex)
{
    // Addresses are unsigned 16-bit: 8000 to FFFF are the upper half of the code, not negative.
    unsigned Value = 0;
    // Blanks are skipped and the first other character that is no digit ends the number: "1F 40"
    // gives 0x1F40 = 8000. The mask keeps the last four digits, so "12345" gives 0x2345. Text
    // without digits gives 0.
    for (const QChar C : AddressHex) {
        if (C == u' ' || C == u'\t') continue;
        const int Digit = HexDigit(C);
        if (Digit < 0) break;
        Value = ((Value << 4) | static_cast<unsigned>(Digit)) & 0xFFFFu;
    }
    return static_cast<int>(Value);
}

// ---- Windows of a compile ----

void MainCompileCommands::ScheduleDelete(QWidget* Window)
{
    // The compiler holds the windows of a running compile, so none is deleted before it returns.
    if (mBusy)
        mDeferredDeletes.emplace_back(Window);
    else
        Window->deleteLater();
}

// Runs when a compile command ends, by whatever path. The list holds guarded pointers, so a window
// that has been destroyed meanwhile is passed over.
void MainCompileCommands::EndBusy()
{
    mBusy = false;
    for (const QPointer<QWidget>& Window : mDeferredDeletes)
        if (Window) Window->deleteLater();
    mDeferredDeletes.clear();
}

void MainCompileCommands::OnCompilerOutputClosed(frmCompilerOutput* Window)
{
    // The main window may hold a newer window by now, so its pointer is cleared only if it still
    // means the one that closed.
    if (mMain.mfrmCompilerOutput.data() == Window) mMain.mfrmCompilerOutput = nullptr;
    ScheduleDelete(Window);
}

void MainCompileCommands::mfrmObjectCode_FormClosing(frmObjectCode* Window)
{
    if (mMain.mfrmObjectCode.data() == Window) mMain.mfrmObjectCode = nullptr;
    ScheduleDelete(Window);
}

frmCompilerOutput* MainCompileCommands::NewCompilerOutput()
{
    // The output window of the last compile (a closed one is forgotten) is made ready again in
    // place of a new one: the user sees the same.
    if (frmCompilerOutput* Open = CompilerOutput()) {
        Open->Reopen();
        Open->show();
        mMain.MdiArea()->setActiveSubWindow(Open);
        return Open;
    }
    // CompilerOutput() gave nothing, so a widget still held here is of another class; it is closed
    // to make room for the new window.
    if (QWidget* Old = mMain.mfrmCompilerOutput.data()) Old->close();
    mMain.mfrmCompilerOutput = nullptr;
    auto* Window = new frmCompilerOutput(mContext, mMain.MdiArea());
    // The guard goes into the handler in place of the bare pointer, so a signal that comes after
    // the window is gone finds null.
    QPointer<frmCompilerOutput> Guard(Window);
    connect(Window, &frmCompilerOutput::ShowLineWithError, this,
            &MainCompileCommands::mfrmCompilerOutput_ShowLineWithError);
    connect(Window, &frmCompilerOutput::WindowClosed, this, [this, Guard] {
        if (Guard) OnCompilerOutputClosed(Guard);
    });
    // The compiler must forget the window when it is destroyed. The interface pointer is taken
    // now, because at the destroyed signal only the QObject part is left to convert from. The
    // connection names no receiver, so it lasts as long as the window, and the compiler must
    // outlive the window.
    Compiler* C = &mCompiler;
    IOutputWindow* AsOutput = Window;
    connect(Window, &QObject::destroyed, [C, AsOutput] { C->Errors.OutputWindowClosed(AsOutput); });
    mMain.mfrmCompilerOutput = Window;
    Window->show();
    return Window;
}

bool MainCompileCommands::ShowBeforeCompile(const QPointer<frmCompilerOutput>& Output)
{
    // One turn of the message loop, so the windows appear before the compile starts; the user
    // may close the output window in it, which ends the command. The host counts it as the
    // compile's latest turn, so the first one the compile offers is not taken right after it.
    if (mCompiler.Host)
        mCompiler.Host->Yield();
    else
        QCoreApplication::processEvents();
    return !Output.isNull();
}

// Unlike NewCompilerOutput, this does not show the window. The compiler is told of its destruction
// in the same way, through an interface pointer taken beforehand.
frmObjectCode* MainCompileCommands::NewObjectCode()
{
    auto* Window = new frmObjectCode(mContext, mMain.MdiArea());
    QPointer<frmObjectCode> Guard(Window);
    connect(Window, &frmObjectCode::FormClosing, this, [this, Guard] {
        if (Guard) mfrmObjectCode_FormClosing(Guard);
    });
    Compiler* C = &mCompiler;
    IObjectCodeWindow* AsListing = Window;
    connect(Window, &QObject::destroyed, [C, AsListing] { C->ObjectCodeWindowClosed(AsListing); });
    mMain.mfrmObjectCode = Window;
    return Window;
}

// Gives null when the settings ask for no listing, and the compile is then run without one. A
// listing still open from before is closed in that case, so it cannot be taken for that of the new
// compile.
frmObjectCode* MainCompileCommands::ListingForCompile()
{
    const bool Wanted = SafeCBool(mContext.Settings().GetConfig(cfgShowObjectCode));
    frmObjectCode* Open = ObjectCode();
    if (Wanted && Open) {
        // The listing window of the last compile (a closed one is forgotten) is made ready
        // again in place of a new one.
        Open->Reopen();
        return Open;
    }
    if (QWidget* Old = mMain.mfrmObjectCode.data()) Old->close();
    mMain.mfrmObjectCode = nullptr;
    return Wanted ? NewObjectCode() : nullptr;
}

// ---- Choosing and saving the key file ----

bool MainCompileCommands::SelectFileToCompile()
{
    // The key file stays chosen from one compile to the next, so the dialog appears only while
    // there is none.
    if (mMain.mFrmSourceToCompile) return true;
    try {
        QStringList Keys;
        for (int i = 0; i < mMain.TabCount(); ++i) Keys << mMain.TabKey(i);
        frmCompileSelect Dialog(mContext, &mMain);
        Dialog.SetFilesTabCollection(Keys);
        RunModal(Dialog);
        if (!Dialog.OKPressed()) return false;
        const QString Name = Dialog.ChosenFileName();
        if (!Dialog.IsAlreadyOpen()) {
            // A file from disk is the key file only when it was really opened: a failed open
            // never makes some other editor the key file.
            const int TabsBefore = mMain.TabCount();
            mMain.OpenSourceFile(Dialog.ChosenPathName(), Name);
            // GetFileTabIndex counts from 1 and gives less than 1 for an unknown name, while
            // TabEditor counts from 0: tab index 3 is editor 2. A tab count that has not grown
            // means that nothing was opened, even if a tab of that name exists.
            const int Index = mMain.GetFileTabIndex(Name);
            if (mMain.TabCount() == TabsBefore || Index < 1) return false;
            mMain.mFrmSourceToCompile = mMain.TabEditor(Index - 1);
        } else {
            const int Index = mMain.GetFileTabIndex(Name);
            if (Index < 1) return false;
            mMain.mFrmSourceToCompile = mMain.TabEditor(Index - 1);
            mMain.SetTabKeyPicture(Index - 1, true);
        }
        return mMain.mFrmSourceToCompile != nullptr;
    } catch (const std::exception&) {
        // A failure is treated like a cancelled choice: the command ends without a key file.
        return false;
    }
}

// Saved means that the files on disk are ready to compile, Declined that the user said no or the
// key file's editor is gone, and Failed that a save did not succeed or something threw. Callers go
// on only with Saved.
MainCompileCommands::SaveOutcome MainCompileCommands::EnsureSourceSaved()
{
    try {
        QPointer<frmSource> Key = mMain.mFrmSourceToCompile;
        if (!Key) return SaveOutcome::Declined;
        ISettings& S = mContext.Settings();
        // The compile reads the include files from disk: the changed ones open in editors are
        // saved with the key file, under the same warning.
        const std::vector<QPointer<frmSource>> Includes = ChangedOpenIncludes(
            mMain, mCompiler.Commands, *Key, ConfigText(S, ide::cfgSourceDirectory));
        const bool KeyChanged = Key->SourceChanged();
        if (KeyChanged || !Includes.empty()) {
            if (ConfigLong(S, cfgSkipSaveWarning) == 0) {
                frmSaveWarning Warning(&mMain);
                RunModal(Warning);
                if (Warning.Check1()->checkState() != Qt::Unchecked)
                    S.SetConfig(Variant(1), cfgSkipSaveWarning);
                // The key file's editor may have been closed while the dialog ran, so the guarded
                // pointer is tested again before it is used.
                if (!Warning.OKPressed() || !Key) return SaveOutcome::Declined;
            }
            // The first save that fails ends the command; files saved before it stay saved. Each
            // include is looked at again, since its editor may have closed or been saved since the
            // list was made.
            if (KeyChanged && !Key->SaveFile()) return SaveOutcome::Failed;
            for (const QPointer<frmSource>& Include : Includes)
                if (Include && Include->SourceChanged() && !Include->SaveFile())
                    return SaveOutcome::Failed;
            // Returning here keeps a new file that was just saved from being saved a second time
            // by the title test below.
            if (KeyChanged) return SaveOutcome::Saved;
        }
        // A file that still has its first title is saved even when it is unchanged, as the compile
        // takes its source by path and name.
        if (Key && IsNewFileTitle(Key->FileTitle()))
            return Key->SaveFile() ? SaveOutcome::Saved : SaveOutcome::Failed;
        return Key ? SaveOutcome::Saved : SaveOutcome::Declined;
    } catch (const std::exception&) {
        return SaveOutcome::Failed;
    }
}

// ---- Compile and syntax check ----

namespace {
// Marks a compile command as running for its whole length and releases what it held after.
class BusyScope {
public:
    // Busy is only set here; End has to clear it, as EndBusy does.
    BusyScope(bool& Busy, std::function<void()> End) : mEnd(std::move(End)) { Busy = true; }
    // Runs on each way out of the command, early returns and exceptions included, so the flag
    // cannot stay set and block later compiles.
    ~BusyScope() { mEnd(); }
    // A copy would run End a second time, so copying is ruled out.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::function<void()> mEnd;
};
}  // namespace

void MainCompileCommands::Menu_Compile_CompileSource_Click()
{
    if (IsCompiling()) return;  // the stages yield, so the command can arrive during a compile
    // Made before the other locals, so it is destroyed after them: held-back windows are released
    // when the command has finished with them.
    BusyScope Busy(mBusy, [this] { EndBusy(); });
    if (!SelectFileToCompile()) return;
    const SaveOutcome Saved = EnsureSourceSaved();
    // A failed save is reported, while a refusal by the user ends the command without a message.
    if (Saved == SaveOutcome::Failed) MsgBox(QStringLiteral("Compile Cancelled"));
    if (Saved != SaveOutcome::Saved || !mMain.mFrmSourceToCompile) return;

    const QPointer<frmSource> Key = mMain.mFrmSourceToCompile;
    // The names are copied before any window is shown, because the user may close the key file's
    // editor while the message loop runs.
    const QString PathName = Key->PathName();
    const QString FileTitle = Key->FileTitle();
    const QString ObjFolder = ConfigText(mContext.Settings(), ide::cfgObjectDirectory);
    const QString ObjName = ObjectFileName(FileTitle);

    frmObjectCode* Listing = ListingForCompile();
    // The listing may be closed during the compile; the guard is what the code after the compile
    // tests, and it is null from the start when no listing is wanted.
    QPointer<frmObjectCode> ListingGuard = Listing;
    QPointer<frmCompilerOutput> Output = NewCompilerOutput();
    if (!ShowBeforeCompile(Output)) return;
    // Cleared before the compile starts, so a run that fails or stops early leaves no older object
    // file to download.
    mLastObjectFile.clear();
    // The editor and its full name are both kept, so that KeyFileIsTheCompiledOne notices another
    // key file as well as the same editor saved under a new name.
    mLastCompiledKey = Key;
    mLastCompiledName = JoinPath(PathName, FileTitle);
    const bool Written = mCompiler.CompileSource(PathName.toStdString(), FileTitle.toStdString(),
                                                 ObjFolder.toStdString(), ObjName.toStdString(),
                                                 Listing, Output.data());
    // Errors of the generate and address stages still write the object file; such a program
    // is not sent to the controller.
    if (Written && mCompiler.Errors.GetCompileErrorCount() == 0)
        mLastObjectFile = QString::fromStdString(
            JoinFolderAndName(ObjFolder.toStdString(), ObjName.toStdString()));
    if (ListingGuard) ListingGuard->FlushListing();
    if (Output) Output->FinishCompile();
}

// Takes the same path as a compile up to the output window, but makes no listing and leaves
// mLastObjectFile alone, so the object file of the last compile can still be downloaded after a
// check. Here a refused save is reported too, not just a failed one.
void MainCompileCommands::Menu_Compile_SyntaxCheck_Click()
{
    if (IsCompiling()) return;
    BusyScope Busy(mBusy, [this] { EndBusy(); });
    if (!SelectFileToCompile() || EnsureSourceSaved() != SaveOutcome::Saved ||
        !mMain.mFrmSourceToCompile) {
        MsgBox(QStringLiteral("Compile Cancelled"));
        return;
    }
    const QString PathName = mMain.mFrmSourceToCompile->PathName();
    const QString FileTitle = mMain.mFrmSourceToCompile->FileTitle();
    QPointer<frmCompilerOutput> Output = NewCompilerOutput();
    if (!ShowBeforeCompile(Output)) return;
    mCompiler.SyntaxCheck(PathName.toStdString(), FileTitle.toStdString(), Output.data());
    if (Output) Output->FinishCompile();
}

// ---- Jumps to a source line ----

void MainCompileCommands::mfrmCompilerOutput_ShowLineWithError(const clsLineXref& Xref)
{
    try {
        // A message of no file (the end-of-file messages) stands for the end of the key file.
        if (Xref.FileName.isEmpty()) {
            ShowEndOfKeyFile();
            return;
        }
        ShowSourceLine(Xref.PathName, Xref.FileName, Xref.SourceLineNo);
    } catch (const std::exception& Failure) {
        ShowInternalError(Failure);
    }
}

void MainCompileCommands::ShowEndOfKeyFile()
{
    QPointer<frmSource> Key = mMain.mFrmSourceToCompile;
    if (!Key) return;
    mMain.SelectMe(Key->FileTitle());
    if (Key) Key->GotoLine(Key->rtfSource()->document()->blockCount());
}

void MainCompileCommands::ShowInternalError(const std::exception& Failure)
{
    // Jumps run from window events, which no failure may leave.
    MsgBox(QStringLiteral("Internal Error has ocurred:\n\n") +
           QString::fromLocal8Bit(Failure.what()));
}

// Loads the file before the editor gets a tab or becomes the current source, so a failed load has
// none of that to undo. The result is then null, and callers must test it.
frmSource* MainCompileCommands::OpenEditorForJump(const QString& Folder, const QString& Name)
{
    frmSource* Editor = mMain.CreateEditor();
    if (!Editor->LoadFile(Folder, Name)) {
        // The editor has said why; no empty editor or tab is left behind.
        Editor->SetParent(nullptr);
        // The main window must not react to the closing of an editor that it never took in, so its
        // connections are cut before close().
        Editor->disconnect(&mMain);
        Editor->close();
        return nullptr;
    }
    mMain.mfrmCurrentSource = Editor;
    mMain.AddFileTab(Editor);
    Editor->show();
    mMain.SelectMe(Name);
    return Editor;
}

// Tabs are found by file name without the folder, so a hit may be a file of the same name from
// elsewhere. The full paths are compared before jumping; otherwise the line would be shown in the
// wrong file.
void MainCompileCommands::ShowSourceLine(const QString& PathName, const QString& FileName,
                                         int LineNo)
{
    const QString Path = SourceFilePath(PathName, FileName);
    const QFileInfo Info(Path);
    const QString Name = Info.fileName();
    const int Index = mMain.GetFileTabIndex(Name);
    if (Index >= 1) {
        QPointer<frmSource> Editor = mMain.TabEditor(Index - 1);
        if (!Editor) return;
        if (!SameFile(Editor->FullName(), Path)) {
            // Another file of that name is open: its tab key is taken.
            mContext.Core.ReportError(msgFileAlreadyOpen);
            return;
        }
        mMain.SelectMe(Name);
        if (Editor) Editor->GotoLine(LineNo);
        return;
    }
    // The path is split into folder and bare name again, since FileName may have brought its own
    // folder. A failed load gives null and no jump.
    if (frmSource* Editor = OpenEditorForJump(Info.path(), Name)) Editor->GotoLine(LineNo);
}

void MainCompileCommands::SyncToCodeLine(const QString& AddressHex)
{
    try {
        if (frmObjectCode* Listing = ObjectCode()) Listing->SelectLineByAddresss(AddressHex);
        // The compiler numbers its lines across the whole program, includes among them. The
        // SourceLine found for that number carries the file it was read from and its line there,
        // which is what the jump needs; without one, the editors stay as they are.
        const int LineNo = mCompiler.GetSourceLineNoForAddress(ParseCodeAddress(AddressHex));
        if (const SourceLine* Line = mCompiler.GetSourceLine(LineNo))
            ShowSourceLine(QString::fromUtf8(Line->PathName.data(),
                                             static_cast<qsizetype>(Line->PathName.size())),
                           QString::fromUtf8(Line->FileName.data(),
                                             static_cast<qsizetype>(Line->FileName.size())),
                           Line->FileLineNo);
    } catch (const std::exception& Failure) {
        ShowInternalError(Failure);
    }
    // Stands after the try block, so the terminal gets the focus back whether or not the jump
    // worked.
    ShowTerminal();
}

// ---- Terminal and downloads ----

// The download entries are enabled while the link is up and no download runs.
void MainCompileCommands::UpdateDownloadCommands()
{
    // Both flags feed this one test, so their setters can be called in any order and each just
    // calls this method.
    const bool Enabled = mLinkUp && !mDownloading;
    for (const char* Name : {"Menu_Kelvane_DownloadCurrent", "Menu_Kelvane_DowloadSaved"})
        if (QAction* Item = mMain.MenuItem(QString::fromUtf8(Name))) Item->setEnabled(Enabled);
}

// Does nothing without a terminal. A terminal inside an MDI child window is also made the active
// child; any other widget is just shown and given the focus.
void MainCompileCommands::ShowTerminal()
{
    if (!Terminal()) return;
    QWidget* Window = mTerminalWindow.data();
    Window->show();
    if (auto* Child = qobject_cast<QMdiSubWindow*>(Window))
        mMain.MdiArea()->setActiveSubWindow(Child);
    Window->setFocus();
}

void MainCompileCommands::Menu_Kelvane_OpenComms_Click()
{
    // With a terminal present the command only brings it to the front; a second connection is not
    // opened.
    if (!Terminal() && CreateTerminal) {
        ITerminal* Created = CreateTerminal(mMain.MdiArea(), *this);
        if (!Created || !Created->Window()) return;
        // All three pointers are set before the connection is opened, because Terminal() compares
        // them and the outcome may arrive while OpenConnection is still running. If that outcome
        // is FormClosing, they are empty again and ShowTerminal below does nothing.
        mTerminal = Created;
        mTerminalWindow = Created->Window();
        mMain.mfrmTerminal = mTerminalWindow.data();
        mTerminalWindow->show();
        // The outcome arrives as ConnectionInitOK or FormClosing.
        Created->OpenConnection(ConfigText(mContext.Settings(), ide::cfgCommPort));
    }
    ShowTerminal();
}

void MainCompileCommands::ConnectionInitOK()
{
    mLinkUp = true;
    UpdateDownloadCommands();
}

void MainCompileCommands::ConnectionLost()
{
    mLinkUp = false;
    UpdateDownloadCommands();
}

void MainCompileCommands::DownloadRunning(bool Running)
{
    mDownloading = Running;
    UpdateDownloadCommands();
}

void MainCompileCommands::FormClosing()
{
    // The members are cleared before the window is closed, so a second FormClosing set off by
    // close() finds no window and ends there. The local copy keeps the window reachable for that
    // last step.
    QPointer<QWidget> Window = mTerminalWindow;
    mTerminal = nullptr;
    mTerminalWindow = nullptr;
    if (mMain.mfrmTerminal.data() == Window.data()) mMain.mfrmTerminal = nullptr;
    mLinkUp = false;
    mDownloading = false;
    UpdateDownloadCommands();
    if (Window) Window->close();
}

// The checks go from the most general to the most specific, and the first that fails gives its
// message: a key file, a terminal, an open listing window, a key file unchanged since the compile,
// and an object file without errors. Nothing is sent unless all hold.
void MainCompileCommands::Menu_Kelvane_DownloadCurrent_Click()
{
    if (!mMain.mFrmSourceToCompile) {
        MsgBox(QStringLiteral("Nothing Compiled to Download!"));
    } else if (!Terminal()) {
        MsgBox(QStringLiteral(
            "Please open a connection to the kelvane before attempting a download."));
    } else if (!ObjectCode()) {
        MsgBox(QStringLiteral(
            "Please use the download saved when you have no source file open and compiled"));
    } else if (!KeyFileIsTheCompiledOne()) {
        // The object file of the last compile belongs to another file.
        MsgBox(
            QStringLiteral("The file to compile has changed since the last compile. Please "
                           "compile it before downloading."));
    } else if (mLastObjectFile.isEmpty()) {
        // The last compile failed or stopped before it wrote its object file.
        MsgBox(QStringLiteral("Nothing Compiled to Download!"));
    } else {
        // The name is copied and the terminal is asked for again, since showing its window comes
        // between the checks and the download.
        const QString File = mLastObjectFile;
        ShowTerminal();
        if (ITerminal* Term = Terminal()) Term->DownloadSource(File);
    }
}

bool MainCompileCommands::KeyFileIsTheCompiledOne() const
{
    const frmSource* Key = mMain.mFrmSourceToCompile;
    // Both the editor and its name must match. An editor compiled as one file and then saved as
    // another fails on the name; a different editor fails on the pointer.
    return Key && Key == mLastCompiledKey.data() && Key->FullName() == mLastCompiledName;
}

// Sends a file picked from disk and so needs neither a key file nor a compile. The terminal is
// checked after the dialog, which may have been open for a while.
void MainCompileCommands::Menu_Kelvane_DowloadSaved_Click()
{
    clsCommonDialog Dialog(mContext.Prompts);
    Dialog.SetFilter(
        QStringLiteral("QarnCompiler Code Files (*.obj)|*.obj|Draventa Files (*.dvo)|*.dvo"));
    Dialog.ShowOpen();
    const QString File = Dialog.FileName();
    // An empty name means that no file was chosen, and the command ends without a message.
    if (File.isEmpty()) return;
    if (!Terminal()) {
        MsgBox(QStringLiteral(
            "Please open a connection to the kelvane before attempting a download."));
        return;
    }
    ShowTerminal();
    if (ITerminal* Term = Terminal()) Term->DownloadSource(File);
}

// ---- View commands ----

void MainCompileCommands::Menu_View_Variables_Click()
{
    // The terminal may be null here, so whatever is set as OpenVariables has to cope with having
    // none.
    if (OpenVariables) OpenVariables(Terminal());
}

void MainCompileCommands::Menu_View_Calculator_Click()
{
    // The calculator is made at the first use and shown again afterwards; a new one is made only
    // when mfrmCalc is empty.
    if (!mfrmCalc && CreateCalculator) mfrmCalc = CreateCalculator();
    if (mfrmCalc) mfrmCalc->show();
}

void MainCompileCommands::Menu_View_Options_Click()
{
    if (!ShowOptions) return;
    ShowOptions();
    // The colours are read after the dialog has returned, so new choices are seen. Font and
    // colours are applied to each open editor whether or not something was changed.
    ISettings& S = mContext.Settings();
    const auto Text = static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditTextColour));
    const auto Page = static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditPageColour));
    for (int i = 0; i < mMain.TabCount(); ++i)
        if (frmSource* Editor = mMain.TabEditor(i)) {
            Editor->SetFont();
            Editor->SetFormColours(Text, Page);
        }
}

}  // namespace qarn
