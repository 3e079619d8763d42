// Applies the keyword colouring to an editor's document as display formats: Qt calls it for the
// lines whose text changed only, and the formats never enter the document's undo history.
#pragma once

#include "ide/TextFormatting.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

namespace qarn {

class KeywordHighlighter : public QSyntaxHighlighter {
public:
    KeywordHighlighter(QTextDocument* Document, const TextFormatting& Formatting);

    static QColor KeywordColour() { return QColor(0, 0, 255); }  // 0xFF0000 as BGR
    static QColor CommentColour() { return QColor(0, 127, 0); }  // 0x7F00 as BGR

protected:
    void highlightBlock(const QString& Text) override;

private:
    const TextFormatting& mFormatting;
    QTextCharFormat mKeyword;
    QTextCharFormat mComment;
    std::vector<ColourSpan> mSpans;
};

}  // namespace qarn
