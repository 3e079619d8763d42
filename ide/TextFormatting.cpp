#include "ide/TextFormatting.h"

namespace qarn {

void TextFormatting::InitTextFormatting(const QString& KeywordList)
{
    mKeywordList = KeywordList;
    mKeywords.clear();
    // Each item between two dots is one keyword; the first spelling of a word wins, as a search
    // for "." & word & "." from the start of the list would find it.
    for (const QString& Item : KeywordList.split(u'.', Qt::SkipEmptyParts)) {
        const QString Key = Item.toCaseFolded();
        if (!mKeywords.contains(Key)) mKeywords.insert(Key, Item);
    }
}

std::optional<QString> TextFormatting::KeywordSpelling(QStringView Word) const
{
    if (mKeywords.isEmpty()) return std::nullopt;
    const auto It = mKeywords.constFind(Word.toString().toCaseFolded());
    if (It == mKeywords.constEnd()) return std::nullopt;
    return It.value();
}

namespace {
// The whole-word rule of a text search: letters, digits and "_" make up a word.
bool IsSearchWordChar(QChar C)
{
    return C.isLetterOrNumber() || C == u'_';
}
}  // namespace

void TextFormatting::FinishWord(QStringView Line, int Start, const QString& Word,
                                std::vector<ColourSpan>& Spans) const
{
    // The word is coloured only where it stands, and only when it stands there as a whole word;
    // text elsewhere (in strings or comments above all) is never touched.
    const int Length = static_cast<int>(Word.size());
    if (Line.mid(Start, Length) != Word) return;
    if (Start > 0 && IsSearchWordChar(Line[Start - 1])) return;
    if (Start + Length < Line.size() && IsSearchWordChar(Line[Start + Length])) return;
    if (auto Spelling = KeywordSpelling(Word))
        Spans.push_back({Start, Length, ColourSpan::Keyword, *Spelling});
}

void TextFormatting::ScanLine(QStringView Line, bool LineBreakFollows,
                              std::vector<ColourSpan>& Spans) const
{
    const int N = static_cast<int>(Line.size());
    QString Word;
    int WordStart = 0;
    int i = 0;
    while (i < N) {
        const QChar C = Line[i];
        if (IsWordChar(C)) {
            if (Word.isEmpty()) WordStart = i;
            Word += C;
            ++i;
        } else if (C == u'"') {
            // A string: the scan goes on after the character that follows its closing quote;
            // an unclosed string ends the scan of the line. The open word stays open.
            const int Close = static_cast<int>(Line.indexOf(u'"', i + 1));
            if (Close < 0) return;
            i = Close + 2;
        } else if (C == u';') {
            Spans.push_back({i, N - i, ColourSpan::Comment, {}});
            i = N;
        } else {
            if (!Word.isEmpty()) FinishWord(Line, WordStart, Word, Spans);
            Word.clear();
            ++i;
        }
    }
    if (LineBreakFollows && !Word.isEmpty()) FinishWord(Line, WordStart, Word, Spans);
    // A keyword ended by a comment's line break stands before the comment: keep line order.
    if (Spans.size() >= 2 && Spans[Spans.size() - 2].What == ColourSpan::Comment &&
        Spans.back().Start < Spans[Spans.size() - 2].Start)
        std::swap(Spans[Spans.size() - 2], Spans.back());
}

QString TextFormatting::RewriteKeywords(const QString& Text) const
{
    if (mKeywords.isEmpty()) return Text;
    QString Result = Text;
    std::vector<ColourSpan> Spans;
    qsizetype LineStart = 0;
    while (LineStart <= Result.size()) {
        qsizetype LineEnd = Result.indexOf(u'\n', LineStart);
        const bool Break = LineEnd >= 0;
        if (!Break) LineEnd = Result.size();
        Spans.clear();
        ScanLine(QStringView(Result).mid(LineStart, LineEnd - LineStart), Break, Spans);
        for (const ColourSpan& S : Spans)
            if (S.What == ColourSpan::Keyword)
                Result.replace(LineStart + S.Start, S.Length, S.Spelling);
        if (!Break) break;
        LineStart = LineEnd + 1;
    }
    return Result;
}

std::vector<int> TextFormatting::GetLineStarts(QStringView Text)
{
    std::vector<int> Starts;
    const int N = static_cast<int>(Text.size());
    int p = 0;
    for (;;) {
        const int Break = static_cast<int>(Text.indexOf(u'\n', p));
        if (Break < 0) break;
        p = Break + 1;
        Starts.push_back(p);
    }
    const bool TextFollows = Starts.empty() ? N >= 2 : p < N;
    if (TextFollows) Starts.push_back(1);
    return Starts;
}

}  // namespace qarn
