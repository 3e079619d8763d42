// QarnCompiler: the development environment's process entry.
#include "ide/CoreBridge.h"
#include "ide/MainEntryPoint.h"
#include "ide/Prompts.h"
#include "ide/frmMainCompile.h"
#ifdef QARN_HAVE_LINK
#include "link/LinkServices.h"
#endif

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QarnCompiler"));
    QStringList Arguments = QApplication::arguments();
    Arguments.removeFirst();
    const QString ProgramDir = QApplication::applicationDirPath();

    qarn::QtPrompts Prompts;
    qarn::CoreBridge Core(Prompts, ProgramDir);
    int Result = 0;
    {
        qarn::MainEntryPoint Entry(Core, Prompts, ProgramDir);
#ifdef QARN_HAVE_LINK
        qarn::link::LinkServices Link(Entry.Context());
#endif
        // The compile, download, debug and view commands join the main window when it is made.
        Entry.OnMainWindowCreated = [&](qarn::frmMain& Main) {
            Prompts.SetDialogOwner(&Main);  // it lives as long as the program
            auto* Commands = new qarn::frmMainCompile(Main, Entry.Context(), Core.TheCompiler());
#ifdef QARN_HAVE_LINK
            Commands->CreateTerminal = Link.Factory();
            Commands->OpenVariables = Link.VariablesOpener(Core.TheCompiler(), &Main);
#else
            (void)Commands;
#endif
        };
        if (Entry.Main(Arguments.join(u' '))) Result = QApplication::exec();
    }
    return Result;  // the settings store is released with Core and writes the settings file
}
