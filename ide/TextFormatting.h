// Keyword colouring of source text: the words of the configuration's keyword list (the keyword
// text of token "R0", dots around and between the words) are shown blue and rewritten as the list
// writes them, comments from ";" to the line end green, other words plain, quoted strings left as
// they are. The scan works on one line at a time, so an editor re-colours only the lines that
// changed.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace qarn {

struct ColourSpan {
    enum Kind { Keyword, Comment };
    int Start = 0;  // offset within the scanned line
    int Length = 0;
    Kind What = Keyword;
    QString Spelling;  // a keyword as the list writes it (same length as the word)
};

class TextFormatting {
public:
    // Takes the keyword list: ".KEY1.KEY2.KEY3." ("" means no word is a keyword).
    void InitTextFormatting(const QString& KeywordList);
    const QString& KeywordList() const { return mKeywordList; }

    // The keyword as the list writes it when Word is on the list (compared case-insensitively).
    std::optional<QString> KeywordSpelling(QStringView Word) const;

    // Scans one line (without its line break). LineBreakFollows tells whether a line break ends
    // the line: it ends a word that is still open; a word open at the very end of the text is not
    // coloured. Spans come in line order and never overlap a quoted string.
    void ScanLine(QStringView Line, bool LineBreakFollows, std::vector<ColourSpan>& Spans) const;

    // The text with every keyword that the scan finds rewritten as the list writes it.
    QString RewriteKeywords(const QString& Text) const;

    // Offsets of the line starts after each line break; when text follows the last break (or
    // the text has no break and at least two characters) a final entry 1 is added. The number of
    // entries is the line count the editor shows.
    static std::vector<int> GetLineStarts(QStringView Text);

    static bool IsWordChar(QChar C) { return C.isLetter() || C == u'_'; }

private:
    void FinishWord(QStringView Line, int Start, const QString& Word,
                    std::vector<ColourSpan>& Spans) const;

    QString mKeywordList;
    QHash<QString, QString> mKeywords;  // case-folded word -> spelling of its first entry
};

}  // namespace qarn
