// The object-code window: listing lines appended at the end, selection of the line of a code
// address, its closing event and its placement.
#include "ide/IdeSettings.h"
#include "ide/Twips.h"
#include "ide/frmObjectCode.h"
#include "support/IdeFixture.h"

#include <QMdiArea>
#include <QSignalSpy>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

namespace {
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
}  // namespace

class ObjectCodeTest : public QObject {
    Q_OBJECT
private slots:
    void captionAndFont();
    void linesAreAppendedAtTheEnd();
    void listingShowsWhileItIsWritten();
    void selectLineByAddress_data();
    void selectLineByAddress();
    void closingRaisesFormClosing();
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
    auto* Box = W.findChild<RichTextBox*>(QStringLiteral("rtfObjectCode"));
    W.AddCodeLine("[0000]/0000 first");
    QTRY_COMPARE_WITH_TIMEOUT(Box->Text(), QStringLiteral("[0000]/0000 first\n"), 2000);
    for (int i = 0; i < 1000; ++i) W.AddCodeLine("line");
    QVERIFY(Box->Text().count(u'\n') > 700);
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

void ObjectCodeTest::rectangleIsStoredOnlyInTheNormalState()
{
    IdeFixture F;
    ISettings& S = F.Core.Store;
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
    W.showMaximized();
    QCOMPARE(ConfigLong(S, 18), 4500);
    W.showMinimized();
    QCOMPARE(ConfigLong(S, 19), 3000);
}

QTEST_MAIN(ObjectCodeTest)
#include "ObjectCode_test.moc"
