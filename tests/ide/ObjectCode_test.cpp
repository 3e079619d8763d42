// The object-code window: listing lines appended at the end, selection of the line of a code
// address, selecting and copying with the keys and the mouse, a long listing that draws only the
// lines in sight, its closing event and its placement.
#include "compiler/Compiler.h"
#include "compiler/ListingComposer.h"
#include "ide/IdeSettings.h"
#include "ide/Twips.h"
#include "ide/frmObjectCode.h"
#include "support/IdeFixture.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
// Checks the object-code window by feeding it listing lines through AddCodeLine and reading back
// the text, the selection and the stored settings. Each test builds its own fixture, MDI area and
// window, so no state passes between them. The array below is the shared listing: Fill writes it
// for the address and closing tests, and the address rows take their expected selections from its
// entries by index.
const char* const kListing[] = {
    "[0000]/0000                      JUMP                         MAIN\t\t\t;",
    "[0003]/0003 AddTo:               NOP                          \t\t\t;DEFINE ROUTINE AddTo",
    "[00A4]/0164                      RETURN                       \t\t\t;see [00FF]",
    "[00FF]/0255 Total:               0,0",
    "[9000]/36864                     NOP                          \t\t\t;",
    "[FFFE]/65534                     RETURN                       \t\t\t;",
};

void Fill(frmObjectCode& W)
{
    for (const char* Line : kListing) W.AddCodeLine(Line);
}

// A listing window shown in a frame of a size a user would have.
struct ShownListing {
    ShownListing()
    {
        Area.resize(900, 600);
        Area.show();
        W = new frmObjectCode(F.Context, &Area);
        W->show();
        W->resize(880, 400);
    }
    IdeFixture F;
    QMdiArea Area;
    frmObjectCode* W = nullptr;  // owned by the frame
};
}  // namespace

class ObjectCodeTest : public QObject {
    Q_OBJECT
private slots:
    void captionAndFont();
    void linesAreAppendedAtTheEnd();
    void listingShowsWhileItIsWritten();
    void keysAndMouseSelectAndCopy();
    void aClickFarAlongALineLandsOnTheCharacterUnderIt();
    void aLongListingScrollsToTheLineOfAnAddress();
    void selectLineByAddress_data();
    void selectLineByAddress();
    void closingRaisesFormClosing();
    void theCompilesObjectLinesAreKeptUntilTheWindowIsCleared();
    void rectangleIsStoredOnlyInTheNormalState();
};

void ObjectCodeTest::captionAndFont()
{
    IdeFixture F;
    QMdiArea Area;
    frmObjectCode W(F.Context, &Area);
    QCOMPARE(W.windowTitle(), QStringLiteral("Human Readable Object Code"));
    QCOMPARE(W.rtfObjectCode()->font().family(), QStringLiteral("Courier New"));
}

void ObjectCodeTest::linesAreAppendedAtTheEnd()
{
    IdeFixture F;
    QMdiArea Area;
    frmObjectCode W(F.Context, &Area);
    W.AddCodeLine("first");
    W.rtfObjectCode()->SetSelStart(2);
    // Offset 2 with length 2 in "first" covers "rs". The second append must go to the end and
    // leave this selection as it was, instead of replacing it or moving it.
    W.rtfObjectCode()->SetSelLength(2);  // the user selects while the listing is written
    W.AddCodeLine("second");
    QCOMPARE(W.rtfObjectCode()->Text(), QStringLiteral("first\nsecond\n"));
    QCOMPARE(W.CopySelectedText(), QStringLiteral("rs"));
}

void ObjectCodeTest::listingShowsWhileItIsWritten()
{
    // Lines reach the text box while the compile goes on, not only at its end.
    IdeFixture F;
    QMdiArea Area;
    frmObjectCode W(F.Context, &Area);
    W.resize(400, 300);
    W.show();
    auto* Box = W.findChild<ListingView*>(QStringLiteral("rtfObjectCode"));
    QVERIFY(Box);
    W.AddCodeLine("[0000]/0000 first");
    QCOMPARE(Box->Text(), QStringLiteral("[0000]/0000 first\n"));
    for (int i = 0; i < 1000; ++i) W.AddCodeLine("line");
    // The scroll bar learns of the new lines within moments, while the compile goes on.
    QTRY_COMPARE_WITH_TIMEOUT(Box->verticalScrollBar()->maximum(),
                              1001 - Box->verticalScrollBar()->pageStep(), 2000);
}

void ObjectCodeTest::keysAndMouseSelectAndCopy()
{
    ShownListing L;
    frmObjectCode* W = L.W;
    Fill(*W);
    W->FlushListing();
    ListingView* Box = W->rtfObjectCode();
    Box->setFocus();
    QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Box->SelText(), Box->Text());
    QTest::keyClick(Box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), Box->Text());
    // A click puts the caret at the start of the document; shift and the keys select from it.
    QTest::mouseClick(Box->viewport(), Qt::LeftButton, {}, QPoint(1, 2));
    QCOMPARE(Box->SelStart(), 0);
    QCOMPARE(Box->SelLength(), 0);
    QTest::keyClick(Box, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(Box->SelText(), QString::fromUtf8(kListing[0]));
    QTest::keyClick(Box, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(
        Box->SelText(),
        QString::fromUtf8(kListing[0]) + u'\n' +
            QString::fromUtf8(kListing[1]).left(Box->SelLength() - int(strlen(kListing[0])) - 1));
    QVERIFY(Box->SelLength() > int(strlen(kListing[0])) + 1);
    QTest::keyClick(Box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Box->SelText(), Box->Text());
    QTest::keyClick(Box, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(Box->SelLength(), 0);
    QCOMPARE(Box->SelStart(), 0);
    // Dragging over the first line from its fifth column selects the rest of what it passes.
    const int Char = Box->fontMetrics().horizontalAdvance(u'M');
    const int Row = Box->fontMetrics().lineSpacing();
    QTest::mousePress(Box->viewport(), Qt::LeftButton, {}, QPoint(3 + 5 * Char, Row / 2));
    QMouseEvent Drag(QEvent::MouseMove, QPointF(3 + 11 * Char, Row / 2), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Box->viewport(), &Drag);
    QTest::mouseRelease(Box->viewport(), Qt::LeftButton, {}, QPoint(3 + 11 * Char, Row / 2));
    QCOMPARE(Box->SelText(), QStringLiteral("]/0000"));
    QCOMPARE(W->CopySelectedText(), QStringLiteral("]/0000"));
}

void ObjectCodeTest::aClickFarAlongALineLandsOnTheCharacterUnderIt()
{
    // The characters are drawn at their own advance, which need not be a whole number of pixels
    // (Courier New at 9.75 points): a click near the end of a long line, and the selection drawn
    // there, must still meet the character under the mouse.
    ShownListing L;
    const std::string Line = "[0000]/0000 " + std::string(90, 'X') + "END";
    L.W->AddCodeLine(Line);
    L.W->FlushListing();
    ListingView* Box = L.W->rtfObjectCode();
    const QString Shown = QString::fromStdString(Line);
    const int Column = static_cast<int>(Shown.indexOf(QStringLiteral("END")));
    const qreal X = QFontMetricsF(Box->font()).horizontalAdvance(Shown.left(Column));
    const int Margin = 3;  // the view's blank strip left of the text
    QTest::mouseClick(Box->viewport(), Qt::LeftButton, {}, QPoint(Margin + qRound(X) + 2, 2));
    QCOMPARE(Box->SelStart(), Column);
}

void ObjectCodeTest::aLongListingScrollsToTheLineOfAnAddress()
{
    ShownListing L;
    frmObjectCode* W = L.W;
    for (int i = 0; i < 200000; ++i)
        W->AddCodeLine(QStringLiteral("[%1]/%2 NOP\t\t\t;")
                           .arg(i, 4, 16, QChar(u'0'))
                           .toUpper()
                           .arg(i, 4, 10, QChar(u'0'))
                           .toStdString());
    W->SelectLineByAddresss(QStringLiteral("2a3f"));
    ListingView* Box = W->rtfObjectCode();
    QCOMPARE(Box->SelText(), QStringLiteral("[2A3F]/10815 NOP\t\t\t;"));
    const int Top = Box->verticalScrollBar()->value();
    QVERIFY(Top <= 10815 && 10815 < Top + Box->verticalScrollBar()->pageStep());
    QCOMPARE(Box->LineCount(), 200000);
}

void ObjectCodeTest::selectLineByAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first line") << "0000" << QString::fromUtf8(kListing[0]);
    QTest::newRow("lower case digits") << "00a4" << QString::fromUtf8(kListing[2]);
    QTest::newRow("a comment naming the address comes first") << "00FF" << QStringLiteral("[00FF]");
    QTest::newRow("upper half") << "9000" << QString::fromUtf8(kListing[4]);
    QTest::newRow("last line") << "FFFE" << QString::fromUtf8(kListing[5]);
    QTest::newRow("missing") << "1234" << QString();
}

void ObjectCodeTest::selectLineByAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, selected);
    IdeFixture F;
    QMdiArea Area;
    frmObjectCode W(F.Context, &Area);
    Fill(W);
    W.SelectLineByAddresss(address);
    QCOMPARE(W.rtfObjectCode()->SelText(), selected);
}

void ObjectCodeTest::closingRaisesFormClosing()
{
    IdeFixture F;
    QMdiArea Area;
    Area.show();
    auto* W = new frmObjectCode(F.Context, &Area);
    // QPointer turns null when its object is destroyed, so it can show that close() did not delete
    // the window.
    QPointer<frmObjectCode> Guard(W);
    W->show();
    Fill(*W);
    QSignalSpy Spy(W, &frmObjectCode::FormClosing);
    W->close();
    QCOMPARE(Spy.count(), 1);
    // Closing hides the window; who holds it decides when it goes.
    QVERIFY(Guard);
    QVERIFY(!W->isVisible());
    delete W;
}

void ObjectCodeTest::theCompilesObjectLinesAreKeptUntilTheWindowIsCleared()
{
    Compiler C;
    SourceLinePtr Source = C.NewSourceLine();
    const auto MakeLines = [&] {
        auto Lines = std::make_shared<ObjectLines>(3);
        (*Lines)[0].CreateObjectLine(C, opJump, *Source, "", {"MAIN"});
        (*Lines)[1].setLabel("AddTo");
        (*Lines)[1].CreateObjectLine(C, opNop, *Source, "DEFINE ROUTINE AddTo");
        (*Lines)[1].setAddress(3);
        (*Lines)[2].CreateVariableLocation("Tab", "1,2,3,4,5,6,7,8,9,10,11,12", 12, "Table");
        (*Lines)[2].setAddress(0x2A3F);
        return Lines;
    };
    const auto Expected = [](const ObjectLines& Lines) {
        QString Text;
        for (const ObjectLine& Line : Lines)
            for (const std::string& Piece : ComposeListingLines(Line))
                Text += QString::fromStdString(Piece) + u'\n';
        return Text;
    };
    IdeFixture F;
    QMdiArea Area;
    Area.show();
    auto* W = new frmObjectCode(F.Context, &Area);
    W->Show();
    std::weak_ptr<const ObjectLines> Watch;
    const auto Fill = [&] {
        const SharedObjectLines Lines = MakeLines();
        Watch = Lines;
        QVERIFY(W->TakeObjectLines(Lines));
        for (std::size_t i = 0; i < Lines->size(); ++i) W->ListObjectLine(i);
        QCOMPARE(W->rtfObjectCode()->Text(), Expected(*Lines));
    };
    Fill();
    QVERIFY(!Watch.expired());  // the window keeps the lines it shows
    W->SelectLineByAddresss(QStringLiteral("0003"));
    QCOMPARE(W->CopySelectedText().toStdString(), ComposeListingLines((*Watch.lock())[1])[0]);
    // Made ready for the next compile, it lets them go.
    W->Reopen();
    QVERIFY(Watch.expired());
    QCOMPARE(W->rtfObjectCode()->TextLength(), 0);
    W->Show();
    Fill();
    // Closed (mid-compile too), it lets them go and takes no more.
    W->close();
    QVERIFY(Watch.expired());
    const SharedObjectLines Late = MakeLines();
    QVERIFY(W->TakeObjectLines(Late));
    W->ListObjectLine(0);
    QCOMPARE(Late.use_count(), 1L);
    QCOMPARE(W->rtfObjectCode()->TextLength(), 0);
    delete W;
}

void ObjectCodeTest::rectangleIsStoredOnlyInTheNormalState()
{
    IdeFixture F;
    ISettings& S = F.Core.Store;
    // Setting 16 is the left edge, 18 the width and 19 the height, all in twips. They must be
    // stored before the window is built and shown, since its position is expected to come from
    // them.
    S.SetConfig(Variant(6300LL), 16);
    S.SetConfig(Variant(0LL), 17);
    S.SetConfig(Variant(6300LL), 18);
    S.SetConfig(Variant(6000LL), 19);
    QMdiArea Area;
    Area.resize(1400, 1000);
    Area.show();
    frmObjectCode W(F.Context, &Area);
    W.show();
    QCOMPARE(W.geometry().x(), TwipsToPixels(6300));
    W.resize(TwipsToPixels(4500), TwipsToPixels(3000));
    QCOMPARE(ConfigLong(S, 18), 4500);
    QCOMPARE(ConfigLong(S, 19), 3000);
    // Maximizing changes the window's real size, yet the stored width must stay 4500, as must the
    // height of 3000 after minimizing.
    W.showMaximized();
    QCOMPARE(ConfigLong(S, 18), 4500);
    W.showMinimized();
    QCOMPARE(ConfigLong(S, 19), 3000);
}

QTEST_MAIN(ObjectCodeTest)
#include "ObjectCode_test.moc"
