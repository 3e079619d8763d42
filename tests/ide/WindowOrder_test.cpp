// The order of the frame's child windows: the Windows menu's list and the tile, cascade and icon
// arrangements take the compile windows that a compile makes ready again after the windows
// opened before it, just where newly made compile windows came, and a closed window leaves it.
#include "CompileFixture.h"

#include "ide/frmCompilerOutput.h"
#include "ide/frmObjectCode.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

#include <map>

using namespace qarn;
using namespace qarn::test;

namespace {

const QString Listing = QStringLiteral("Human Readable Object Code");
const QString Output = QStringLiteral("Compiler Output");
const QString Key = QStringLiteral("main.txt (Source Code)");
const QString First = QStringLiteral("first.txt (Source Code)");
const QString Third = QStringLiteral("third.txt (Source Code)");
const QString Fourth = QStringLiteral("fourth.txt (Source Code)");

// The child windows' captions as the Windows menu lists them, without the numbers.
QStringList WindowsMenuList(frmMain& Main)
{
    auto* Menu = Main.findChild<QMenu*>(QStringLiteral("Menu_Windows"));
    emit Menu->aboutToShow();
    QStringList Titles;
    bool PastFixed = false;
    for (QAction* Item : Menu->actions()) {
        if (Item->objectName() == QStringLiteral("Menu_Windows_Sep1")) {
            PastFixed = true;
        } else if (PastFixed) {
            Titles << Item->text().section(u' ', 1);
        }
    }
    return Titles;
}

using Rectangles = std::map<QString, QRect>;

// Every open child window's rectangle by its caption after one of the arrangement commands.
Rectangles Arranged(frmMain& Main, const char* Command)
{
    Main.RunCommand(QString::fromUtf8(Command));
    Rectangles Result;
    for (QMdiSubWindow* W : Main.MdiArea()->subWindowList())
        if (W->isVisible()) Result[W->windowTitle()] = W->geometry();
    return Result;
}

// Two compiles with editors opened, minimised and closed between them, and a syntax check
// after a further editor. With NewWindows the compile windows that a command replaces are
// closed before it, so that it makes new ones: what the user saw before the windows were kept.
struct TwoCompiles {
    explicit TwoCompiles(bool NewWindows)
    {
        WriteRobotProgram(F);
        for (const char* Name : {"first.txt", "second.txt", "third.txt", "fourth.txt"})
            F.Write(QString::fromUtf8(Name), "MAIN\r\nEND MAIN\r\n");
        F.Open(QStringLiteral("main.txt"));
        F.KeyChoice = QStringLiteral("main.txt");
        F.Compile();
        FirstListing = F.Commands->ObjectCode();
        FirstOutput = F.Commands->CompilerOutput();
        F.Open(QStringLiteral("first.txt"))->showMinimized();
        F.Open(QStringLiteral("second.txt"))->close();
        F.Open(QStringLiteral("third.txt"));
        if (NewWindows) CloseCompileWindows(true);
        F.Compile();
        F.Commands->CompilerOutput()->showMinimized();
        AfterCompile = WindowsMenuList(*F.Main);
        Icons = Arranged(*F.Main, "Menu_Windows_ArrangeIcons");
        F.Commands->CompilerOutput()->showNormal();
        F.Open(QStringLiteral("fourth.txt"));
        if (NewWindows) CloseCompileWindows(false);
        F.SyntaxCheck();
    }

    void CloseCompileWindows(bool WithListing)
    {
        if (WithListing) F.Commands->ObjectCode()->close();
        F.Commands->CompilerOutput()->close();
        CompileFixture::DeleteClosedWindows();
    }

    CompileFixture F;
    QPointer<frmObjectCode> FirstListing;  // the compile windows the first compile made
    QPointer<frmCompilerOutput> FirstOutput;
    QStringList AfterCompile;
    Rectangles Icons;
};

}  // namespace

class WindowOrderTest : public QObject {
    Q_OBJECT
private slots:
    void compileWindowsComeAfterTheWindowsOpenedBeforeThem();
    void arrangementsPlaceTheWindowsAsNewCompileWindowsWere_data();
    void arrangementsPlaceTheWindowsAsNewCompileWindowsWere();
    void minimisedWindowsLineUpInTheWindowOrder();
    void aWindowPutBackIntoTheFrameComesLast();
};

void WindowOrderTest::compileWindowsComeAfterTheWindowsOpenedBeforeThem()
{
    TwoCompiles Kept(false);
    TwoCompiles Made(true);
    // The listing first, then the output, as a compile makes them; the minimised editor is
    // listed, the closed one is not.
    QCOMPARE(Kept.AfterCompile, (QStringList{Key, First, Third, Listing, Output}));
    QCOMPARE(Kept.AfterCompile, Made.AfterCompile);
    // A syntax check makes only its output window ready again; the listing keeps its place.
    const QStringList AfterCheck = WindowsMenuList(*Kept.F.Main);
    QCOMPARE(AfterCheck, (QStringList{Key, First, Third, Listing, Fourth, Output}));
    QCOMPARE(AfterCheck, WindowsMenuList(*Made.F.Main));
    // Made ready again, not made anew.
    QVERIFY(Kept.FirstListing && Kept.FirstOutput);
    QCOMPARE(Kept.F.Commands->ObjectCode(), Kept.FirstListing.data());
    QCOMPARE(Kept.F.Commands->CompilerOutput(), Kept.FirstOutput.data());
    QVERIFY(!Made.FirstListing && !Made.FirstOutput);
}

void WindowOrderTest::arrangementsPlaceTheWindowsAsNewCompileWindowsWere_data()
{
    QTest::addColumn<QString>("Command");
    QTest::newRow("tile horizontally") << QStringLiteral("Menu_Windows_TileHorizontal");
    QTest::newRow("tile vertically") << QStringLiteral("Menu_Windows_TileVertical");
    QTest::newRow("cascade") << QStringLiteral("Menu_Windows_Cascade");
}

void WindowOrderTest::arrangementsPlaceTheWindowsAsNewCompileWindowsWere()
{
    QFETCH(QString, Command);
    TwoCompiles Kept(false);
    TwoCompiles Made(true);
    const QByteArray Name = Command.toUtf8();
    const Rectangles Places = Arranged(*Kept.F.Main, Name.constData());
    QCOMPARE(Places, Arranged(*Made.F.Main, Name.constData()));
    // The minimised editor keeps out of the arrangement; the others go down or across the
    // frame in the window order.
    QList<QPoint> Corners;
    for (const QString& Title : QStringList{Key, Third, Listing, Fourth, Output})
        Corners << Places.at(Title).topLeft();
    for (qsizetype i = 1; i < Corners.size(); ++i) {
        QVERIFY2(Corners[i].x() + Corners[i].y() > Corners[i - 1].x() + Corners[i - 1].y(),
                 qPrintable(QStringLiteral("window %1 out of order").arg(i)));
    }
    QCOMPARE(Places.at(First), Kept.Icons.at(First));
}

void WindowOrderTest::minimisedWindowsLineUpInTheWindowOrder()
{
    TwoCompiles Kept(false);
    TwoCompiles Made(true);
    // Minimised windows line up along the bottom in the window order: the editor opened
    // after the first compile comes before the output window of the second.
    QCOMPARE(Kept.Icons, Made.Icons);
    QVERIFY(Kept.Icons.at(First).x() < Kept.Icons.at(Output).x());
    QCOMPARE(Kept.Icons.at(First).bottom(), Kept.Icons.at(Output).bottom());
}

void WindowOrderTest::aWindowPutBackIntoTheFrameComesLast()
{
    TwoCompiles Kept(false);
    QMdiArea* Area = Kept.F.Main->MdiArea();
    QMdiSubWindow* KeyEditor = Area->subWindowList().first();
    Area->removeSubWindow(KeyEditor);
    QVERIFY(!WindowsMenuList(*Kept.F.Main).contains(Key));
    Area->addSubWindow(KeyEditor);
    KeyEditor->show();
    QCOMPARE(WindowsMenuList(*Kept.F.Main),
             (QStringList{First, Third, Listing, Fourth, Output, Key}));
}

QTEST_MAIN(WindowOrderTest)
#include "WindowOrder_test.moc"
