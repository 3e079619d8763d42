// The listing's line store: every line reads back exactly as it was added, whatever runs of
// blanks or marker bytes it holds and however the lines fall over the blocks; positions, ranges
// and the search count the text as the lines joined by line breaks.
#include "ide/ListingLines.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace qarn;

class ListingLinesTest : public QObject {
    Q_OBJECT
private slots:
    void linesReadBackAsAdded_data();
    void linesReadBackAsAdded();
    void manyLinesOverManyBlocks();
    void positionsRangesAndSearch();
    void aTextWithLineBreaksAddsALinePerPiece();
};

void ListingLinesTest::linesReadBackAsAdded_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("three blanks stay as they are") << QByteArray("a   b");
    QTest::newRow("four blanks") << QByteArray("a    b");
    QTest::newRow("only blanks") << QByteArray(40, ' ');
    QTest::newRow("a run of 255") << QByteArray("x") + QByteArray(255, ' ') + "y";
    QTest::newRow("a run of 256") << QByteArray("x") + QByteArray(256, ' ') + "y";
    QTest::newRow("a run of 258: three blanks left over") << QByteArray(258, ' ') + "y";
    QTest::newRow("a run of 259: four left over") << QByteArray(259, ' ') + "y";
    QTest::newRow("a run of 600 at the end") << QByteArray("x") + QByteArray(600, ' ');
    QTest::newRow("the marker byte") << QByteArray("a\x01\x05    \x01");
    QTest::newRow("marker bytes only") << QByteArray(10, '\x01');
    QTest::newRow("tabs and high bytes")
        << QByteArray("[0000]/0000      NOP\t\t\t;caf\xc3\xa9     x");
    QTest::newRow("blanks up to a marker and after it") << QByteArray("a      \x01\x01     b");
    QByteArray EveryLength;  // runs of 1 to 24 blanks, ending at every place in a word of 8
    for (int n = 1; n <= 24; ++n) EveryLength += QByteArray("x") + QByteArray(n, ' ');
    QTest::newRow("runs of every length") << EveryLength + "\xff        \x80";
    QTest::newRow("a run from the start of the line") << QByteArray(20, ' ') + "NOP";
    QTest::newRow("a run right after TABs")
        << QByteArray("x\t\t") + QByteArray(30, ' ') + "\t" + QByteArray(13, ' ') + "y";
    QTest::newRow("a run between other control bytes")
        << QByteArray("\x02\x1f") + QByteArray(17, ' ') + "\x01" + QByteArray(16, ' ') + "\r";
    QTest::newRow("listing fields") << QByteArray(
        "[0E40]/3648 Line813:         IF BYTE LESS THAN            Program_gByte169, "
        "B_151, Line813\t\t\t;UNTIL gByte169 >= 151");
    QTest::newRow("longer than a block") << QByteArray(70000, 'q') + QByteArray(70000, ' ');
}

void ListingLinesTest::linesReadBackAsAdded()
{
    QFETCH(QByteArray, line);
    ListingLines L;
    L.Append("before");
    L.Append(line.toStdString());
    L.Append("after");
    QCOMPARE(L.Count(), 3);
    QCOMPARE(QByteArray::fromStdString(L.Line(1)), line);
    QCOMPARE(L.Line(2), std::string("after"));
    QCOMPARE(L.TextLength(), 7 + int(line.size()) + 1 + 6);
    QCOMPARE(QByteArray::fromStdString(L.Text(0, L.TextLength())), "before\n" + line + "\nafter\n");
}

void ListingLinesTest::manyLinesOverManyBlocks()
{
    ListingLines L;
    std::vector<std::string> Added;
    for (int i = 0; i < 20000; ++i) {
        std::string Line = "[" + std::to_string(i) + "]" + std::string(i % 37, ' ') + "NOP" +
                           std::string(i % 300, i % 2 ? ' ' : 'z');
        L.Append(Line);
        Added.push_back(Line);
    }
    int Pos = 0;
    for (int i = 0; i < 20000; ++i) {
        QCOMPARE(L.Start(i), Pos);
        QCOMPARE(L.Line(i), Added[i]);
        QCOMPARE(L.LineOf(Pos + int(Added[i].size())), i);
        Pos += int(Added[i].size()) + 1;
    }
    QCOMPARE(L.TextLength(), Pos);
    QCOMPARE(L.FindNoCase("[19999]", 0), L.Start(19999));
    L.Clear();
    QCOMPARE(L.Count(), 0);
    QCOMPARE(L.TextLength(), 0);
    QCOMPARE(L.FindNoCase("[1]", 0), -1);
}

void ListingLinesTest::positionsRangesAndSearch()
{
    ListingLines L;
    L.Append("[0000]/0000 JUMP      MAIN");
    L.Append("[00A4]/0164 RETURN    ;see [00ff]");
    L.Append("[00FF]/0255 Total:    0,0");
    QCOMPARE(L.ByteAt(0), '[');
    QCOMPARE(L.ByteAt(26), '\n');
    QCOMPARE(L.LineOf(27), 1);
    QCOMPARE(L.LineOf(100000), 2);
    QCOMPARE(L.Text(22, 33), std::string("MAIN\n[00A4]"));
    QCOMPARE(L.Text(-5, 4), std::string("[000"));
    // Letters in any case; the first occurrence, also one inside a comment; from a position on.
    QCOMPARE(L.FindNoCase("[00FF]", 0), L.Start(1) + 27);
    QCOMPARE(L.FindNoCase("[00ff]", L.Start(1) + 28), L.Start(2));
    QCOMPARE(L.FindNoCase("main\n[00a4", 0), 22);
    QCOMPARE(L.FindNoCase("[1234]", 0), -1);
    QCOMPARE(L.FindNoCase("", 0), -1);
    QCOMPARE(L.FindNoCase("[", L.TextLength() + 1), -1);
}

void ListingLinesTest::aTextWithLineBreaksAddsALinePerPiece()
{
    ListingLines L;
    L.Append("one\ntwo\n");
    QCOMPARE(L.Count(), 3);
    QCOMPARE(L.Text(0, L.TextLength()), std::string("one\ntwo\n\n"));

    // Breaks inside runs of blanks and between TABs, and a long text of many lines.
    std::string Long;
    for (int i = 0; i < 400; ++i)
        Long += "[" + std::to_string(i) + "]" + std::string(30, ' ') + "\t\n";
    const std::vector<std::string> Texts = {
        "\n",
        "a" + std::string(20, ' ') + "\n" + std::string(20, ' ') + "b",
        "ab\t\t\n\t\tcd" + std::string(40, ' ') + "\n\x01\n",
        Long,
    };
    for (const std::string& Text : Texts) {
        ListingLines Split;
        Split.Append(Text);
        QCOMPARE(Split.Text(0, Split.TextLength()), Text + "\n");
        QCOMPARE(Split.Count(), int(std::count(Text.begin(), Text.end(), '\n')) + 1);
    }
}

QTEST_GUILESS_MAIN(ListingLinesTest)
#include "ListingLines_test.moc"
