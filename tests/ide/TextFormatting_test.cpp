// Keyword colouring: which stretches of a line become keyword (blue, rewritten as the list
// writes them) or comment (green), and the line-start list behind the line statistics.
#include "ide/TextFormatting.h"

#include <QtTest>

using namespace qarn;

namespace {
// Spans as text: "K<start>+<length>=<spelling> " for keywords, "C<start>+<length> " for comments.
QString Describe(const std::vector<ColourSpan>& Spans)
{
    QString Out;
    for (const ColourSpan& S : Spans) {
        Out += S.What == ColourSpan::Keyword ? u'K' : u'C';
        Out += QString::number(S.Start) + u'+' + QString::number(S.Length);
        if (S.What == ColourSpan::Keyword) Out += u'=' + S.Spelling;
        Out += u' ';
    }
    // Trimming removes the blank after the last span, and no spans at all give an empty text,
    // which the rows write as "".
    return Out.trimmed();
}
}  // namespace

class TextFormattingTest : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void emptyListColoursNoWord();
    void firstSpellingOfListWins();
    void rewriteNeverTouchesStringsOrComments();
    void lineStarts_data();
    void lineStarts();
};

// Starts count from 0. In "end ; done" the word takes 0 to 2, and the comment runs from the
// semicolon at 4 to the end of the 10 characters, hence "K0+3=END C4+6".
void TextFormattingTest::scan_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("breakFollows");
    QTest::addColumn<QString>("spans");
    QTest::newRow("keyword in another case") << "if x" << true << "K0+2=IF";
    QTest::newRow("number after keyword") << "while 12" << true << "K0+5=While";
    QTest::newRow("comment to line end") << "x ; note if" << true << "C2+9";
    QTest::newRow("keyword then comment") << "end ; done" << true << "K0+3=END C4+6";
    QTest::newRow("keyword at end of line") << "x end" << true << "K2+3=END";
    // A word is recognised only once something ends it. With no line break to follow, the last
    // word stays plain, while the same line with a break gives K2+3.
    QTest::newRow("keyword at end of text stays plain") << "x end" << false << "";
    // A word that touches the closing quote is no keyword; with a blank between them, as in the
    // next row, it is.
    QTest::newRow("keyword right after closing quote") << "\"a\"IF " << true << "";
    QTest::newRow("quote then blank then keyword") << "\"a\" IF " << true << "K4+2=IF";
    QTest::newRow("semicolon inside quotes") << "\"a;b\" if " << true << "K6+2=IF";
    QTest::newRow("unclosed quote ends the scan") << "if \"abc if " << true << "K0+2=IF";
    QTest::newRow("keyword inside string untouched") << "x = \"if\" " << true << "";
    QTest::newRow("word directly before comment") << "end;c" << true << "K0+3=END C3+2";
    // The semicolon alone does not complete the word before it: without a following break only the
    // comment is reported.
    QTest::newRow("word before comment at end of text") << "end;c" << false << "C3+2";
    QTest::newRow("keyword followed by digit") << "if1 x" << true << "";
    QTest::newRow("keyword preceded by digit") << "1if x" << true << "";
    QTest::newRow("underscore is part of a word") << "if_x end" << true << "K5+3=END";
    QTest::newRow("non keyword") << "foo bar" << true << "";
}

void TextFormattingTest::scan()
{
    QFETCH(QString, line);
    QFETCH(bool, breakFollows);
    QFETCH(QString, spans);
    TextFormatting F;
    // The list has a dot before, between and after its words, and the spelling in it is the one
    // the spans must carry.
    F.InitTextFormatting(QStringLiteral(".IF.While.END.Set."));
    std::vector<ColourSpan> Out;
    F.ScanLine(line, breakFollows, Out);
    QCOMPARE(Describe(Out), spans);
}

void TextFormattingTest::emptyListColoursNoWord()
{
    TextFormatting F;
    F.InitTextFormatting(QString());
    std::vector<ColourSpan> Out;
    F.ScanLine(u"if x ; c", true, Out);
    // Comments do not depend on the list: the semicolon is at 5 and 3 characters remain.
    QCOMPARE(Describe(Out), QStringLiteral("C5+3"));
    QCOMPARE(F.RewriteKeywords(QStringLiteral("if x\n")), QStringLiteral("if x\n"));
}

void TextFormattingTest::firstSpellingOfListWins()
{
    TextFormatting F;
    F.InitTextFormatting(QStringLiteral(".Loop.LOOP.loop."));
    // The lookup ignores case and takes the earliest match, so "LOOP" gives "Loop" although the
    // list also holds it exactly.
    QCOMPARE(F.KeywordSpelling(u"LOOP").value_or(QString()), QStringLiteral("Loop"));
    // The start of a listed word is not a match.
    QVERIFY(!F.KeywordSpelling(u"Loo").has_value());
}

void TextFormattingTest::rewriteNeverTouchesStringsOrComments()
{
    TextFormatting F;
    F.InitTextFormatting(QStringLiteral(".IF.END."));
    // The "if" in the third line is followed by a blank and is rewritten. The final "end" has no
    // line break after it and keeps its spelling, as in the scan rows.
    const QString Source = QStringLiteral("if1 x\nprint \"if end\" ; if end\nif x\nend");
    QCOMPARE(F.RewriteKeywords(Source),
             QStringLiteral("if1 x\nprint \"if end\" ; if end\nIF x\nend"));
}

void TextFormattingTest::lineStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entries");
    // In these rows a line break adds the offset just past it, here 3. A rest without a break adds
    // its length less one, so "cd" gives 1.
    QTest::newRow("two lines") << "ab\ncd"
                               << "3 1";
    QTest::newRow("one line with break") << "ab\n"
                                         << "3";
    // One character less one is 0, and no entry is made for it.
    QTest::newRow("single character") << "a"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("two characters") << "ab"
                                    << "1";
    // The entries are offsets and not line lengths: the breaks at 1 and 2 give 2 and 3, and
    // nothing follows for the empty rest.
    QTest::newRow("empty lines") << "a\n\n"
                                 << "2 3";
}

void TextFormattingTest::lineStarts()
{
    QFETCH(QString, text);
    QFETCH(QString, entries);
    QStringList Got;
    for (int E : TextFormatting::GetLineStarts(text)) Got << QString::number(E);
    QCOMPARE(Got.join(u' '), entries);
}

// The tested functions work on plain strings, so no application object is created.
QTEST_APPLESS_MAIN(TextFormattingTest)
#include "TextFormatting_test.moc"
