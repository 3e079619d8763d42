// A main window around the real compiler core, for tests of the compile, download and debug
// commands: settings in memory (source folder, object folder and instruction configuration set
// up), the recording prompts layer, the modal dialogs answered by the test, a fake terminal, and
// a headless compile made the way the golden runner makes it, for comparisons.
#pragma once

#include "compiler/Compiler.h"
#include "ide/CoreBridge.h"
#include "ide/ITerminal.h"
#include "ide/IdeSettings.h"
#include "ide/MainCompileCommands.h"
#include "ide/frmCompileSelect.h"
#include "ide/frmMain.h"
#include "ide/frmSaveWarning.h"
#include "support/RecordingPrompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace qarn::test {

// A terminal window that records what the main window asks of it.
class FakeTerminal : public QMdiSubWindow, public ITerminal {
public:
    // The terminal puts itself into the frame, whose widget tree then owns it. Closing it also
    // deletes it, by WA_DeleteOnClose, so holders need a pointer that notices this; the fixture
    // keeps a QPointer. Events is held by reference and must outlive the window.
    FakeTerminal(QMdiArea* Frame, ITerminalEvents& Events, bool FailOpen)
        : mEvents(Events), mFailOpen(FailOpen)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("frmTerminal"));
        Frame->addSubWindow(this);
    }
    QWidget* Window() override { return this; }
    // The answer comes synchronously: ConnectionInitOK() or FormClosing() reaches the main window
    // before this call returns. On failure the closing is only reported, and the fake window
    // itself is left as it is.
    void OpenConnection(const QString& PortName) override
    {
        Ports << PortName;
        if (mFailOpen)
            mEvents.FormClosing();
        else
            mEvents.ConnectionInitOK();
    }
    void DownloadSource(const QString& FileName) override { Downloads << FileName; }

    // Failed attempts are listed as well, since the port is added before the outcome is decided.
    QStringList Ports;
    // Just the file names are kept; no file is opened or read.
    QStringList Downloads;

private:
    ITerminalEvents& mEvents;
    bool mFailOpen;
};

// The object-code listing and the messages of a compile without windows.
struct HeadlessResult {
    QByteArray ObjectFile;
    // Tells a missing object file from an empty one, as ObjectFile has no bytes in either case.
    bool ObjectFileWritten = false;
    QStringList Listing;
    QStringList Messages;  // "file:line code"
};

// Compiles KeyFile from SourceFolder with a compiler, settings and object folder of its own, so
// the result does not depend on a main window or on a CompileFixture. The three local classes take
// the place of the windows: the host answers nothing, the output collects messages, and the
// listing collects code lines. Everything needed is copied into the result before the temporary
// folder goes.
inline HeadlessResult HeadlessCompile(const QString& SourceFolder, const QString& KeyFile)
{
    struct Host : IHost {
        void MsgBox(const std::string&) override {}
        // No file is ever chosen here, so a compile that asks for a source file gets an empty
        // answer and does not wait for a user.
        std::optional<std::string> ShowOpen(const FileDialogRequest&) override { return {}; }
        void Beep() override {}
        void Yield() override {}
    } host;
    struct Output : IOutputWindow {
        void StartCompile(const std::string&) override {}
        void StartCompileStage(const std::string&) override {}
        // A stage succeeds while no error has been counted. The count runs over the whole compile,
        // so after one error the later stages report failure too.
        bool EndCompileStage(const std::string&) override { return Errors == 0; }
        void LogSourceFileOpen(const std::string&, const std::string&) override {}
        void PostMessage(const std::string&, const std::string& FileName, int LineNo,
                         const std::string&, const std::string& Message, int Severity) override
        {
            Messages << QString::fromStdString(FileName) + u':' + QString::number(LineNo) + u' ' +
                            QString::fromStdString(Message).section(u':', 0, 0);
            // Severity 0 is an error. Other severities are listed in Messages but do not make a
            // stage fail.
            if (Severity == 0) ++Errors;
        }
        void EndCompile(const std::string&) override {}
        int GetErrorCount() override { return Errors; }
        int Errors = 0;
        QStringList Messages;
    } output;
    struct Listing : IObjectCodeWindow {
        void Show() override {}
        void AddCodeLine(const std::string& Text) override
        {
            Lines << QString::fromStdString(Text);
        }
        QStringList Lines;
    } listing;
    QTemporaryDir ObjDir;
    MemorySettings settings;
    // The folders are handed over with a closing slash, here and for the object folder below.
    const std::string Folder = (SourceFolder + u'/').toStdString();
    settings.SetConfig(Variant(std::string(QARN_PROGRAM_DIR) + "/QarnCompiler.cfg"),
                       cfgInstructionFile);
    settings.SetConfig(Variant(Folder), cfgSourceDirectory);
    settings.SetConfig(Variant(1), cfgShowObjectCode);
    Compiler C(&host, &settings);
    // Must follow the settings above, which name the instruction file, and come before the
    // compile.
    C.LoadInstructionConfig();
    const std::string ObjFolder = (ObjDir.path() + u'/').toStdString();
    C.CompileSource(Folder, KeyFile.toStdString(), ObjFolder, "main.obj", &listing, &output);
    HeadlessResult Result;
    QFile F(ObjDir.path() + QStringLiteral("/main.obj"));
    // Whether the file can be opened is the test for its having been written. It has to be read
    // here, as ObjDir removes its folder at the end of the function.
    Result.ObjectFileWritten = F.open(QIODevice::ReadOnly);
    if (Result.ObjectFileWritten) Result.ObjectFile = F.readAll();
    Result.Listing = listing.Lines;
    Result.Messages = output.Messages;
    return Result;
}

// The members are built in the order of their declaration: Context needs Prompts, Core and
// Formatting, and Main needs Context. Destruction runs the other way, so the main window goes
// before the objects it uses and before the temporary folders. Keep this order when adding
// members.
struct CompileFixture {
    explicit CompileFixture(const QString& SourceFolder = QString())
    {
        // Without a folder the tests work in the temporary Dir. With one, Write() also writes
        // there, into the caller's folder.
        Source = SourceFolder.isEmpty() ? Dir.path() : SourceFolder;
        ISettings& S = Core.Settings();
        S.SetConfig(Variant(std::string(QARN_PROGRAM_DIR) + "/QarnCompiler.cfg"),
                    cfgInstructionFile);
        S.SetConfig(Variant((Source + u'/').toStdString()), ide::cfgSourceDirectory);
        S.SetConfig(Variant((ObjDir.path() + u'/').toStdString()), ide::cfgObjectDirectory);
        S.SetConfig(Variant(1), cfgShowObjectCode);
        S.SetConfig(Variant("/dev/ttyKV0"), ide::cfgCommPort);
        S.SetConfig(Variant(0), ide::cfgColourSource);
        S.SetConfig(Variant(0), 28);
        S.SetConfig(Variant("Courier New"), ide::cfgFontName);
        S.SetConfig(Variant(10), ide::cfgFontSize);
        const int Rect[] = {0, 0, 4000, 6000, 6000, 0, 6000, 4000, 0, 4000, 12000, 2000};
        // The twelve numbers fill settings 12 to 23, four to a window. The last four, 0, 4000,
        // 12000 and 2000, go to 20 to 23, which are left, top, width and height of the compiler
        // output, in twips.
        for (int i = 0; i < 12; ++i) S.SetConfig(Variant(Rect[i]), 12 + i);
        // The order counts from here on: the instruction file is named by the settings above, the
        // text formatting takes its command text from the core, and the main window is built last,
        // on a context that is ready.
        Core.LoadInstructionConfig();
        Formatting.InitTextFormatting(QString::fromStdString(Core.GetCommandText("R0")));
        Main = std::make_unique<frmMain>(Context);
        Main->resize(1200, 900);
        Main->show();
        Commands = new MainCompileCommands(*Main, Context, Core.TheCompiler());
        // Dialogs are not run modally at all; Answer() works on them directly and returns. The two
        // hooks capture this, so the fixture must stay at one address.
        Commands->RunModal = [this](QDialog& D) { Answer(D); };
        Commands->CreateTerminal = [this](QMdiArea* Frame, ITerminalEvents& Events) {
            // FailTerminalOpen is read when a terminal is created, so a test can set it after
            // building the fixture but before the command that opens the connection.
            auto* T = new FakeTerminal(Frame, Events, FailTerminalOpen);
            Terminals.emplace_back(T);
            return T;
        };
    }

    // Stands in for the user. The dialog is never shown, so the handlers are called directly
    // instead of clicking. A dialog of another type is left untouched.
    void Answer(QDialog& D)
    {
        if (auto* K = qobject_cast<frmCompileSelect*>(&D)) {
            QStringList Listed;
            for (int i = 0; i < K->FileList()->count(); ++i)
                Listed << K->FileList()->item(i)->text();
            // Recorded before a choice is made, so cancelled dialogs and choices from disk have an
            // entry as well.
            KeyDialogLists.push_back(Listed);
            if (ChooseFromDisk) {
                // The file itself comes from the answers queued in Prompts.
                K->BtnSelectFromDisk_Click();
                return;
            }
            // With the lines "main.txt" and "defs.txt", the choice "defs.txt" gives row 1. An
            // empty or unlisted KeyChoice gives -1, and the dialog is then left with no button
            // pressed, which counts as cancelled.
            const int Row = static_cast<int>(Listed.indexOf(KeyChoice));
            if (Row < 0) return;  // Cancel
            // The row has to be current before the click handler runs, and the click has to come
            // before OK, which takes the chosen line.
            K->FileList()->setCurrentRow(Row);
            K->FileList_Click();
            K->OKButton_Click();
        } else if (auto* W = qobject_cast<frmSaveWarning*>(&D)) {
            ++SaveWarnings;
            // Ticked before either button, so the box can be tested together with OK and with
            // Cancel.
            if (TickDontShow) W->Check1()->setChecked(true);
            if (SaveWarningOK)
                W->OKButton_Click();
            else
                W->CancelButton_Click();
        }
    }

    void Write(const QString& Name, const QByteArray& Bytes) const
    {
        // Opened without text mode, so the CR LF line ends in the programs below reach the disk
        // unchanged. An existing file is replaced.
        QFile F(Source + u'/' + Name);
        if (F.open(QIODevice::WriteOnly)) F.write(Bytes);
    }
    QByteArray Read(const QString& Path) const
    {
        QFile F(Path);
        // A file that cannot be opened gives the same empty result as an empty file.
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    frmSource* Open(const QString& Name)
    {
        Main->OpenSourceFile(Source, Name);
        return Main->mfrmCurrentSource;
    }
    // Goes through the menu action, so the link from the menu to the command is exercised too.
    void Compile() { Main->MenuItem(QStringLiteral("Menu_Compile_CompileSource"))->trigger(); }
    void SyntaxCheck() { Main->MenuItem(QStringLiteral("Menu_Compile_SyntaxCheck"))->trigger(); }
    QString ObjectFile() const { return ObjDir.path() + QStringLiteral("/main.obj"); }
    // The latest terminal, or null if none was made or if it has been deleted since. Entries are
    // not removed, so the size of Terminals still tells how many were created.
    FakeTerminal* Terminal() const { return Terminals.empty() ? nullptr : Terminals.back().data(); }
    // Lets windows closed by a command go.
    static void DeleteClosedWindows()
    {
        // Posted deletions are not carried out by a plain processEvents() call, so they are sent
        // here explicitly. Afterwards the QPointers to closed terminals are null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir Dir;
    QTemporaryDir ObjDir;
    QString Source;
    RecordingPrompts Prompts;
    CoreBridge Core{Prompts, QString::fromUtf8(QARN_PROGRAM_DIR),
                    [] { return std::make_unique<MemorySettings>(); }};
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString::fromUtf8(QARN_PROGRAM_DIR)};
    std::unique_ptr<frmMain> Main;
    MainCompileCommands* Commands = nullptr;

    // Answers of the modal dialogs.
    QString KeyChoice;  // the open file to choose; "" cancels
    bool ChooseFromDisk = false;
    bool SaveWarningOK = true;
    bool TickDontShow = false;
    bool FailTerminalOpen = false;
    std::vector<QStringList> KeyDialogLists;
    int SaveWarnings = 0;
    std::vector<QPointer<FakeTerminal>> Terminals;
};

// A program spread over three files that compiles cleanly.
inline void WriteRobotProgram(const CompileFixture& F)
{
    // The key file holds just the includes and MAIN. Total and Count come from defs.txt, AddTo and
    // Blink from routines.txt, so a clean compile shows that both includes were read.
    F.Write("main.txt",
            "; Robot key file: declarations and routines come from include files\r\n"
            "INCLUDE \"defs.txt\"\r\n"
            "INCLUDE \"routines.txt\"\r\n"
            "MAIN\r\n"
            "    Total = AddTo(Total, 5)\r\n"
            "    CALL Blink(Count)\r\n"
            "    INCREMENT Count\r\n"
            "END MAIN\r\n");
    F.Write("defs.txt", "DEFINE WORD Total = 0\r\nDEFINE BYTE Count = 3\r\n");
    F.Write("routines.txt",
            "DEFINE ROUTINE AddTo(Base AS WORD, Step AS WORD) AS WORD\r\n"
            "    DEFINE WORD Sum = 0\r\n"
            "    Sum = Base + Step\r\n"
            "    RETURN Sum\r\n"
            "END ROUTINE\r\n"
            "DEFINE ROUTINE Blink(Times AS BYTE)\r\n"
            "    DISPLAY NUMBER Times\r\n"
            "END ROUTINE\r\n");
}

// A program with a warning and an error on the same line numbers of the key file and of its
// include file; its load stage fails.
inline void WriteFaultyProgram(const CompileFixture& F)
{
    F.Write("main.txt",
            "; Key file with errors in itself and in its include file\r\n"
            "INCLUDE \"defs.txt\"\r\n"
            "DEFINE BYTE Limit = 10\r\n"
            "DEFINE WORD Spare2\r\n"
            "DEFINE BYTE Level = 999\r\n"
            "MAIN\r\n"
            "    Count = 5\r\n"
            "END MAIN\r\n");
    F.Write("defs.txt",
            "DEFINE WORD Total = 0\r\n"
            "DEFINE BYTE Count = 3\r\n"
            "DEFINE WORD Spare\r\n"
            "DEFINE BYTE Other = 1\r\n"
            "DEFINE BYTE Speed = 300\r\n");
}

}  // namespace qarn::test
