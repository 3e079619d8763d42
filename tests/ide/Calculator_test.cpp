// The number calculator: its conversions as a table (decimal to hexadecimal, hexadecimal to
// decimal with the top bit set in 16 and 32 bits), the typing rules of its box, and the one
// calculator the View menu shows again after it was closed.
#include "compiler/Compiler.h"
#include "ide/MainCompileCommands.h"
#include "ide/frmCalc.h"
#include "ide/frmMain.h"
#include "support/IdeFixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QtTest>

using namespace qarn;
using qarn::test::IdeFixture;

class CalculatorTest : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void typingIsUpperCasedAndEnterConverts();
    void theViewMenuShowsTheSameCalculatorAgain();
};

void CalculatorTest::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    const QString Start = QStringLiteral("Converting: %1\r\n");
    // Builds the expected caption from the typed text and the result lines. The first three rows
    // are written out because their captions have no "Converting" line.
    auto Row = [&](const char* Name, const QString& Text, const QString& Rest) {
        QTest::newRow(Name) << Text << Start.arg(Text) + Rest;
    };
    QTest::newRow("empty") << QString() << QStringLiteral("Zero is Zero in all bases");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("Sorry - can't convert0");
    QTest::newRow("letters") << QStringLiteral("XYZ") << QStringLiteral("Sorry - can't convertXYZ");
    // Digits alone can be read both ways: as decimal 255 is 15*16 + 15, FF; as hexadecimal it is
    // 2*256 + 5*16 + 5, 597.
    Row("255", QStringLiteral("255"), QStringLiteral("Dec to Hex: FF\r\nHex to Dec: 597"));
    // A letter rules out the decimal reading, so only one result line appears.
    Row("FF", QStringLiteral("FF"), QStringLiteral("Hex to Dec: 255"));
    Row("FFFF", QStringLiteral("FFFF"), QStringLiteral("Hex to Dec: 65535"));
    // The decimal reading is refused here, while 9999 below is still converted; the hexadecimal
    // reading goes on regardless.
    Row("12345", QStringLiteral("12345"),
        QStringLiteral(" Number too Big for Hex\r\nHex to Dec: 74565"));
    Row("9999", QStringLiteral("9999"), QStringLiteral("Dec to Hex: 270F\r\nHex to Dec: 39321"));
    Row("8000", QStringLiteral("8000"), QStringLiteral("Dec to Hex: 1F40\r\nHex to Dec: 32768"));
    // Neither reading adds a line, so the caption ends after its first line break.
    Row("0.4", QStringLiteral("0.4"), QString());
    // Negative numbers show as 32-bit two's complement: 2^32 - 5 is FFFFFFFB. No hexadecimal
    // reading follows, which leaves the line break at the end.
    Row("negative", QStringLiteral("-5"), QStringLiteral("Dec to Hex: FFFFFFFB\r\n"));
    // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
    Row("half to even", QStringLiteral("2.5"), QStringLiteral("Dec to Hex: 2\r\nHex to Dec: 2"));
    // "E" is an exponent in one reading, 1000 or 3E8, and a digit in the other: 256 + 14*16 + 3 is
    // 483.
    Row("exponent", QStringLiteral("1E3"), QStringLiteral("Dec to Hex: 3E8\r\nHex to Dec: 483"));
    Row("blanks inside", QStringLiteral("F F"), QStringLiteral("Hex to Dec: 255"));
    // The blank that Enter leaves in the box may stand before the next number; it stays in the
    // caption but does not change the result.
    Row("enter blank", QStringLiteral(" 10"), QStringLiteral("Dec to Hex: A\r\nHex to Dec: 16"));
    // The top bit set: 16-bit and 32-bit readings show their unsigned value.
    Row("16-bit top bit", QStringLiteral("8001"),
        QStringLiteral("Dec to Hex: 1F41\r\nHex to Dec: 32769"));
    Row("5 digits", QStringLiteral("ABCDE"), QStringLiteral("Hex to Dec: 703710"));
    // The value is 2^31, which a signed 32-bit number would show as negative.
    Row("32-bit top bit", QStringLiteral("80000000"),
        QStringLiteral(" Number too Big for Hex\r\nHex to Dec: 2147483648"));
    Row("32-bit all ones", QStringLiteral("FFFFFFFF"), QStringLiteral("Hex to Dec: 4294967295"));
    // Nine digits are one more than 32 bits can hold.
    Row("more than 8 digits", QStringLiteral("FFFFFFFFF"),
        QStringLiteral("Hex to Dec: Number too Big"));
    // Unlike 80000000, this number gets no decimal line at all, only the hexadecimal refusal.
    Row("beyond 32 bits", QStringLiteral("99999999999"),
        QStringLiteral("Hex to Dec: Number too Big"));
}

void CalculatorTest::conversions()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QCOMPARE(frmCalc::Convert(text), caption);
}

void CalculatorTest::typingIsUpperCasedAndEnterConverts()
{
    frmCalc Calc;
    Calc.show();
    QCOMPARE(Calc.windowTitle(), QStringLiteral("Conversion Calculator"));
    QCOMPARE(Calc.Results(), QStringLiteral("Type the number you wish to convert"));
    QLineEdit* Box = Calc.txtNumber();
    Box->setFocus();
    QTest::keyClicks(Box, QStringLiteral("ff"));
    QCOMPARE(Box->text(), QStringLiteral("FF"));
    // Changing the text to upper case must keep the cursor behind the last letter, or the next key
    // would land in the wrong place.
    QCOMPARE(Box->cursorPosition(), 2);
    QTest::keyClick(Box, Qt::Key_Return);
    QCOMPARE(Calc.Results(), QStringLiteral("Converting: FF\r\nHex to Dec: 255"));
    QCOMPARE(Box->text(), QStringLiteral(" "));  // the Enter key arrives as a blank
    QTest::keyClicks(Box, QStringLiteral("10"));
    Calc.cmdGo_Click();
    // Two blanks follow the colon: the caption's own and the one Enter left in the box.
    QCOMPARE(Calc.Results(), QStringLiteral("Converting:  10\r\nDec to Hex: A\r\nHex to Dec: 16"));
    // The button empties the box, while Enter leaves its blank there.
    QCOMPARE(Box->text(), QString());
}

void CalculatorTest::theViewMenuShowsTheSameCalculatorAgain()
{
    IdeFixture F;
    frmMain Main(F.Context);
    Compiler TheCompiler;
    new MainCompileCommands(Main, F.Context, TheCompiler);
    Main.show();
    Main.MenuItem(QStringLiteral("Menu_View_Calculator"))->trigger();
    auto* Calc = Main.MdiArea()->findChild<frmCalc*>();
    QVERIFY(Calc);
    QVERIFY(Calc->isVisible());
    QVERIFY(Main.MdiArea()->subWindowList().contains(Calc));
    QSignalSpy Closing(Calc, &frmCalc::FormClosing);
    Calc->close();
    QCOMPARE(Closing.size(), 1);
    // Closing only hides the calculator, so the pointer stays valid for the checks below.
    QVERIFY(!Calc->isVisible());
    Main.MenuItem(QStringLiteral("Menu_View_Calculator"))->trigger();
    // One calculator in the area, and the old pointer visible again, show that no second one was
    // made.
    QCOMPARE(Main.MdiArea()->findChildren<frmCalc*>().size(), 1);
    QVERIFY(Calc->isVisible());
}

QTEST_MAIN(CalculatorTest)
#include "Calculator_test.moc"
