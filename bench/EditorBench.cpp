// Opening a 10,000-line source file in an editor window with keyword colouring, under the
// offscreen platform: from the file on disk to a coloured, shown window; and one key press in the
// middle of the file, which re-colours only the line it changed.
#include "compiler/Compiler.h"
#include "ide/IdeSettings.h"
#include "ide/frmSource.h"

#include "BenchIde.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace qarn;

// The keyword list of the default instruction configuration.
QString DefaultKeywordList()
{
    Compiler C;
    C.LoadInstructionConfig(QARN_SOURCE_DIR "/resources/QarnCompiler.cfg");
    return QString::fromStdString(C.Commands.GetCommandText("R0"));
}

// A program of Lines lines, keywords written in lower case so that every one is rewritten.
QByteArray MakeSource(int Lines)
{
    static const char* Pattern[] = {
        "define byte counter%1 = 0 ; a counter\r\n",
        "routine check%1(byte value) ; checks the value\r\n",
        "    if counter%1 > 10 then\r\n",
        "        set motor 1, 50 ; \"quoted; not a comment\"\r\n",
        "        text%1 = \"if while end\" ; strings stay as they are\r\n",
        "    else\r\n",
        "        counter%1 = counter%1 + 1\r\n",
        "    end if\r\n",
        "end routine\r\n",
        "; a comment line with if and while in it\r\n",
    };
    QByteArray Out;
    for (int i = 0; i < Lines; ++i) {
        const QString Line = QString::fromLatin1(Pattern[i % 10]);
        Out += (Line.contains(QStringLiteral("%1")) ? Line.arg(i) : Line).toLatin1();
    }
    return Out;
}

struct Fixture {
    Fixture()
    {
        Formatting.InitTextFormatting(DefaultKeywordList());
        Core.Store.SetConfig(Variant(-1), ide::cfgColourSource);
        Core.Store.SetConfig(Variant(6000LL), ide::cfgSourceHeight);
        Core.Store.SetConfig(Variant(6300LL), ide::cfgSourceWidth);
        QFile F(Dir.path() + QStringLiteral("/big.txt"));
        F.open(QIODevice::WriteOnly);
        F.write(MakeSource(10000));
    }
    QTemporaryDir Dir;
    bench::BenchCore Core;
    bench::SilentPrompts Prompts;
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString()};
};

void BM_OpenAndColour10000Lines(benchmark::State& State)
{
    Fixture F;
    for (auto _ : State) {
        frmSource Editor(F.Context);
        Editor.show();
        if (!Editor.LoadFile(F.Dir.path(), QStringLiteral("big.txt")))
            State.SkipWithError("load failed");
        QCoreApplication::processEvents();  // first layout and paint
        benchmark::DoNotOptimize(Editor.rtfSource()->document()->blockCount());
    }
}
BENCHMARK(BM_OpenAndColour10000Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeyPressIn10000Lines(benchmark::State& State)
{
    Fixture F;
    frmSource Editor(F.Context);
    Editor.show();
    Editor.LoadFile(F.Dir.path(), QStringLiteral("big.txt"));
    RichTextBox* Box = Editor.rtfSource();
    Box->setFocus();
    Editor.GotoLine(5003);
    Box->SetSelStart(Box->SelStart() + 4);
    for (auto _ : State) {
        // A word-ending key after a keyword: the line is re-coloured and the keyword rewritten.
        QTest::keyClicks(Box, QStringLiteral("if "));
        QTest::keyClick(Box, Qt::Key_Backspace);
        QTest::keyClick(Box, Qt::Key_Backspace);
        QTest::keyClick(Box, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    State.SetItemsProcessed(State.iterations() * 6);
}
BENCHMARK(BM_KeyPressIn10000Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return qarn::bench::RunOffscreen(argc, argv);
}
