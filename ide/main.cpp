// QarnCompiler: the development environment's process entry.
#include "ide/CoreBridge.h"
#include "ide/MainCompileCommands.h"
#include "ide/MainEntryPoint.h"
#include "ide/Prompts.h"
#include "ide/frmBrowser.h"
#include "link/LinkServices.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    qarn::frmBrowser::PrepareEngine();
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QarnCompiler"));
    QStringList Arguments = QApplication::arguments();
    Arguments.removeFirst();
    const QString ProgramDir = QApplication::applicationDirPath();

    qarn::QtPrompts Prompts;
    qarn::CoreBridge Core(Prompts, ProgramDir);
    int Result = 0;
    {
        // The controller link outlives the windows: a terminal still open when the main window
        // goes holds its serial port module to the end.
        std::unique_ptr<qarn::link::LinkServices> Link;
        qarn::MainEntryPoint Entry(Core, Prompts, ProgramDir);
        Link = std::make_unique<qarn::link::LinkServices>(Entry.Context());
        // The compile, download, debug and view commands, the terminal and the browser join the
        // main window when it is made.
        Entry.OnMainWindowCreated = [&](qarn::frmMain& Main) {
            Prompts.SetDialogOwner(&Main);  // it lives as long as the program
            auto* Commands =
                new qarn::MainCompileCommands(Main, Entry.Context(), Core.TheCompiler());
            Commands->CreateTerminal = Link->Factory();
            Commands->OpenVariables = Link->VariablesOpener(Core.TheCompiler(), &Main);
            qarn::frmBrowser::ConnectTo(Main, Entry.Context());
        };
        if (Entry.Main(Arguments.join(u' '))) Result = QApplication::exec();
    }
    return Result;  // the settings store is released with Core and writes the settings file
}
