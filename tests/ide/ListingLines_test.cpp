// The listing's line store: every line reads back exactly as it was added, as text or as an
// object line of a share composed when it is read; positions, ranges, the widest line and the
// search count the text as the lines joined by line breaks, the same for either kind of line.
#include "compiler/Compiler.h"
#include "ide/ListingLines.h"

#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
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
    void objectLinesReadAsTheirComposedText();
    void textAndSeveralSharesInOneListing();
    void anObjectLineWithALineBreakInItsTextsIsKeptAsText();
    void clearLetsTheSharesGo();
    void aWholeDataTableValueReadsPieceByPiece();
};

namespace {

// Object lines of every kind a listing shows: instructions with and without labels, arguments
// and comments (TABs in some), data values short and wrapped, addresses past 9999 and 65535.
SharedObjectLines SampleObjectLines(Compiler& C)
{
    SourceLinePtr Source = C.NewSourceLine();
    auto Lines = std::make_shared<ObjectLines>();
    int Address = 0;
    const auto Instruction = [&](int Op, std::initializer_list<std::string_view> Args,
                                 std::string_view Comment, std::string_view Label = "") {
        ObjectLine& L = Lines->emplace_back();
        L.setLabel(Label);
        L.CreateObjectLine(C, Op, *Source, Comment, Args);
        L.setAddress(Address);
        Address += 1 + 2 * static_cast<int>(Args.size());
    };
    const auto Data = [&](std::string_view Label, const std::string& Value,
                          std::string_view Comment) {
        ObjectLine& L = Lines->emplace_back();
        L.CreateVariableLocation(Label, Value, 1, Comment);
        L.setAddress(Address);
        Address += static_cast<int>(Value.size() / 2 + 1);
    };
    std::string Tune;
    for (int i = 0; i < 400; ++i) Tune += (i ? "," : "") + std::to_string(i * 37 % 256);
    for (int Round = 0; Round < 40; ++Round) {
        Instruction(opJump, {"MAIN"}, "");
        Instruction(opReturn, {}, "  RETURN\t;back", "Routine" + std::to_string(Round));
        Instruction(opMoveByte, {"Program_gByte169", "B_151"}, std::string(60, 'c'));
        Instruction(opAddByte, {"a", "b", "c"}, "\tTotal = a + b", "ALabelOfMoreThanNineteen");
        Data("W_1", "0,1", "");
        Data("Tab" + std::to_string(Round), "1,2,3,4,5,6,7,8,9,10,11,12", "DataTable Tab");
        Data("", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,", "an empty last piece");
        Data("Tune", Tune, "");
        Address += 1700;  // past 9999 and 65535 in the later rounds
    }
    return Lines;
}

// The listing of Lines as the writer composes it, added as text.
ListingLines AsText(const ObjectLines& Lines)
{
    ListingLines L;
    for (const ObjectLine& Line : Lines)
        for (const std::string& Text : ComposeListingLines(Line)) L.Append(Text);
    return L;
}

// Both stores hold the same text: every question asked of them gets the same answer.
void CompareStores(const ListingLines& Object, const ListingLines& Text)
{
    QCOMPARE(Object.Count(), Text.Count());
    QCOMPARE(Object.TextLength(), Text.TextLength());
    QCOMPARE(Object.WidestColumns(), Text.WidestColumns());
    for (int i = 0; i < Text.Count(); ++i) {
        QCOMPARE(Object.Start(i), Text.Start(i));
        QCOMPARE(Object.Line(i), Text.Line(i));
        QCOMPARE(Object.LineOf(Text.Start(i)), i);
        QCOMPARE(Object.LineOf(Text.Start(i) + 3), Text.LineOf(Text.Start(i) + 3));
    }
    const std::string Whole = Text.Text(0, Text.TextLength());
    QCOMPARE(Object.Text(0, Object.TextLength()), Whole);
    for (int Pos = 0; Pos < Text.TextLength(); Pos += 7) {
        QCOMPARE(Object.ByteAt(Pos), Whole[static_cast<std::size_t>(Pos)]);
        QCOMPARE(Object.LineOf(Pos), Text.LineOf(Pos));
        QCOMPARE(Object.Text(Pos, Pos + 250), Text.Text(Pos, Pos + 250));
    }
    // Lines read in any order read the same (a wrapped value's pieces most of all).
    std::vector<int> Order(static_cast<std::size_t>(Text.Count()));
    for (std::size_t i = 0; i < Order.size(); ++i) Order[i] = static_cast<int>(i);
    std::shuffle(Order.begin(), Order.end(), std::mt19937(19));
    for (const int i : Order) QCOMPARE(Object.Line(i), Text.Line(i));
    for (const char* Needle : {"[0000]", "[00ff]", "[1", "return\t;", "TUNE:", "13,14,", "5,6,7",
                               "\t\t\t;\t", "ALabelOfMoreThanNin", "nothing like it", "2,3\n"}) {
        for (int From : {0, 1, 500, Text.TextLength() / 2, Text.TextLength()})
            QCOMPARE(Object.FindNoCase(Needle, From), Text.FindNoCase(Needle, From));
    }
}

}  // namespace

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

// Many lines of listing text with tens of thousands of different opcode columns, some starting
// alike: each line reads back as it came.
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

void ListingLinesTest::objectLinesReadAsTheirComposedText()
{
    Compiler C;
    const SharedObjectLines Lines = SampleObjectLines(C);
    ListingLines Object;
    Object.UseObjectLines(Lines);
    for (std::size_t i = 0; i < Lines->size(); ++i) Object.AppendObjectLine(i);
    CompareStores(Object, AsText(*Lines));
    QVERIFY(Object.Count() > 40 * 30);
}

void ListingLinesTest::textAndSeveralSharesInOneListing()
{
    Compiler C;
    const SharedObjectLines First = SampleObjectLines(C);
    const SharedObjectLines Second = SampleObjectLines(C);
    ListingLines Mixed, Text;
    const auto Both = [&](std::string_view Line) {
        Mixed.Append(Line);
        Text.Append(Line);
    };
    const auto List = [&](const SharedObjectLines& Lines, std::size_t From, std::size_t To) {
        Mixed.UseObjectLines(Lines);
        for (std::size_t i = From; i < To; ++i) {
            Mixed.AppendObjectLine(i);
            for (const std::string& Line : ComposeListingLines((*Lines)[i])) Text.Append(Line);
        }
    };
    Both("a text line\twith a TAB");
    List(First, 0, 50);
    Both("");
    List(Second, 10, 80);
    List(Second, 80, 90);  // the same share again: no new one
    List(First, 50, First->size());
    List(First, 7, 8);  // one line listed twice in a row stays two lines of its own
    List(First, 7, 8);
    Both(std::string(300, '\t'));
    Mixed.AppendObjectLine(First->size());  // no such line: nothing
    CompareStores(Mixed, Text);
}

void ListingLinesTest::anObjectLineWithALineBreakInItsTextsIsKeptAsText()
{
    Compiler C;
    SourceLinePtr Source = C.NewSourceLine();
    auto Lines = std::make_shared<ObjectLines>(2);
    (*Lines)[0].CreateObjectLine(C, opNop, *Source, "two\nlines");
    (*Lines)[1].CreateVariableLocation("V", "1,2,3,4,5,6,7,8,9,10,11\n,12,13", 13, "x");
    ListingLines Object, Text;
    Object.UseObjectLines(Lines);
    for (std::size_t i = 0; i < Lines->size(); ++i) {
        Object.AppendObjectLine(i);
        for (const std::string& Line : ComposeListingLines((*Lines)[i])) Text.Append(Line);
    }
    QCOMPARE(Object.Count(), 5);
    CompareStores(Object, Text);
}

void ListingLinesTest::clearLetsTheSharesGo()
{
    Compiler C;
    std::weak_ptr<const ObjectLines> Watch;
    ListingLines L;
    {
        const SharedObjectLines Lines = SampleObjectLines(C);
        Watch = Lines;
        L.UseObjectLines(Lines);
        L.AppendObjectLine(0);
    }
    QVERIFY(!Watch.expired());
    QCOMPARE(L.Line(0).substr(0, 12), std::string("[0000]/0000 "));
    L.Clear();
    QVERIFY(Watch.expired());
    QCOMPARE(L.Count(), 0);
    QCOMPARE(L.TextLength(), 0);
    QCOMPARE(L.WidestColumns(), 0);
    QCOMPARE(L.FindNoCase("[", 0), -1);
}

// A value of a whole DataTable's bytes wraps over thousands of lines; read in order and searched
// over, each piece costs one piece, and read backwards each is still its own.
void ListingLinesTest::aWholeDataTableValueReadsPieceByPiece()
{
    std::string Value;
    for (int i = 0; i < 65536; ++i) Value += (i ? "," : "") + std::to_string(i * 7 % 256);
    Value += ",999";
    auto Lines = std::make_shared<ObjectLines>(3);
    (*Lines)[0].CreateVariableLocation("Small", "1", 1, "Byte");
    (*Lines)[1].CreateVariableLocation("Tune", Value, 65537, "DataTable Tune");
    (*Lines)[1].setAddress(1);
    (*Lines)[2].CreateVariableLocation("After", "2", 1, "Byte");
    (*Lines)[2].setAddress(65538);
    ListingLines Object;
    Object.UseObjectLines(Lines);
    for (std::size_t i = 0; i < Lines->size(); ++i) Object.AppendObjectLine(i);
    const ListingLines Text = AsText(*Lines);
    QVERIFY(Text.Count() > 10000);
    QCOMPARE(Object.Count(), Text.Count());
    QCOMPARE(Object.Text(0, Object.TextLength()), Text.Text(0, Text.TextLength()));
    for (const char* Needle : {",999", "[0002]", "after:"})
        QCOMPARE(Object.FindNoCase(Needle, 0), Text.FindNoCase(Needle, 0));
    QVERIFY(Object.FindNoCase(",999", 0) > 0);
    for (int i = Text.Count() - 1; i > Text.Count() - 200; --i)
        QCOMPARE(Object.Line(i), Text.Line(i));
    QCOMPARE(Object.Line(1), Text.Line(1));
}

QTEST_GUILESS_MAIN(ListingLinesTest)
#include "ListingLines_test.moc"
