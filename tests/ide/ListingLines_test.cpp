// The listing's line store: every line reads back exactly as it was added, whatever runs of
// blanks, marker bytes, address fields or opcode columns it holds and however the lines fall over
// the blocks; positions, ranges and the search count the text as the lines joined by line breaks.
#include "ide/ListingLines.h"

#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace qarn;

class ListingLinesTest : public QObject {
    Q_OBJECT
private slots:
    void linesReadBackAsAdded_data();
    void linesReadBackAsAdded();
    void manyLinesOverManyBlocks();
    void manyOpcodeColumns();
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
    // Address fields kept as their number, and those that are not the same number twice.
    const QByteArray Fields = "                      MOVE BYTE                    a, b\t\t\t;x";
    QTest::newRow("address of four digits") << "[0DF2]/3570" + Fields;
    QTest::newRow("address of five digits") << "[2710]/10000" + Fields;
    QTest::newRow("address past the four hex digits") << "[0F16]/200470" + Fields;
    QTest::newRow("address of eight digits") << "[9680]/16777216" + Fields;
    QTest::newRow("address of nine digits") << "[C9FF]/123456511" + Fields;
    QTest::newRow("address field alone") << QByteArray("[0000]/0000");
    QTest::newRow("address with a leading zero") << "[2710]/010000" + Fields;
    QTest::newRow("address of three digits") << QByteArray("[0010]/016 ") + Fields;
    QTest::newRow("hex and decimal differ") << "[0DF3]/3570" + Fields;
    QTest::newRow("hex in small letters") << "[0df2]/3570" + Fields;
    QTest::newRow("address followed by a letter") << "[0DF2]/3570x" + Fields;
    QTest::newRow("marker bytes in the opcode's column")
        << "[0001]/0001" + QByteArray(22, ' ') + QByteArray(29, '\x02') + "\x01\x02;";
    QTest::newRow("a TAB in the opcode's column")
        << "[0001]/0001" + QByteArray(22, ' ') + "NOP\t" + QByteArray(30, ' ') + ";";
    QTest::newRow("a line ending inside the opcode's column")
        << "[0001]/0001" + QByteArray(22, ' ') + "RETURN" + QByteArray(20, ' ');
    QTest::newRow("a line ending right after the opcode's column")
        << "[0001]/0001" + QByteArray(22, ' ') + "RETURN" + QByteArray(23, ' ');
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
    // A TAB counts as a whole tab stop, wherever it is kept.
    QCOMPARE(L.WidestColumns(), std::max(6, int(line.size() + 7 * line.count('\t'))));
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

// Many opcode columns, more than the columns remembered by their first bytes, some
// starting alike, and more pieces than two bytes number: each line reads back as it came.
void ListingLinesTest::manyOpcodeColumns()
{
    ListingLines L;
    std::vector<std::string> Added;
    for (int i = 0; i < 40000; ++i) {
        std::string Column = (i % 3 ? "PUSH BYTE " : "PUSH BYTES") + std::to_string(i % 20011);
        Column.resize(29, ' ');
        char Address[32];
        std::snprintf(Address, sizeof Address, "[%04X]/%04d", i * 7 & 0xFFFF, i * 7);
        const std::string Line = Address + std::string(22, ' ') + Column + "x" +
                                 std::to_string(i % 17) + "\t\t\t;" + std::to_string(i);
        L.Append(Line);
        Added.push_back(Line);
    }
    for (int i = 0; i < 40000; ++i) QCOMPARE(L.Line(i), Added[i]);
    QCOMPARE(L.FindNoCase("[88B8]/35000", 0), L.Start(5000));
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
        // Breaks in a listing line's fields: after the address, in the label, in the opcode's
        // column, and in the column of a line after one whose column is known.
        "[0001]/0001\n[0002]/0002   L1:\n[0003]/0003" + std::string(22, ' ') + "RET\nURN" +
            std::string(40, ' ') + "x\n[0004]/0004" + std::string(22, ' ') + "RET" +
            std::string(26, ' ') + "\n[0005]/0005" + std::string(22, ' ') + "RET" +
            std::string(20, ' ') + "\n" + std::string(10, ' ') + "y",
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
