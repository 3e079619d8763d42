/*
 * Has the shared scanner find the coloured spans of one line and sets a format on each.
 */
#include "ide/KeywordHighlighter.h"

#include <QTextBlock>

namespace qarn {

KeywordHighlighter::KeywordHighlighter(QTextDocument* Document, const TextFormatting& Formatting)
    : QSyntaxHighlighter(Document), mFormatting(Formatting)
{
    mKeyword.setForeground(KeywordColour());
    mComment.setForeground(CommentColour());
}

void KeywordHighlighter::highlightBlock(const QString& Text)
{
    mSpans.clear();
    // The second argument tells the scanner whether another line follows this one in the document.
    mFormatting.ScanLine(Text, currentBlock().next().isValid(), mSpans);
    for (const ColourSpan& S : mSpans)
        setFormat(S.Start, S.Length, S.What == ColourSpan::Keyword ? mKeyword : mComment);
}

}  // namespace qarn
