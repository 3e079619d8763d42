/*
 * Builds one text document with a heading and the source once per copy, then sends it to the
 * printer set up in the dialog. PrintSourceFile asks the user first, takes the selection or the
 * whole text, and passes the keyword scanner on only if the editor's document has a highlighter
 * attached. Each copy is coloured as soon as it is appended, because the colouring runs from a
 * given block to the end of the document.
 */
#include "ide/SourcePrinter.h"

#include "ide/IdeSettings.h"
#include "ide/KeywordHighlighter.h"
#include "ide/frmSource.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>

namespace qarn {

namespace {
void ColourDocument(QTextDocument& Doc, int FirstBlock, const TextFormatting& Colouring)
{
    QTextCharFormat Keyword;
    Keyword.setForeground(KeywordHighlighter::KeywordColour());
    QTextCharFormat Comment;
    Comment.setForeground(KeywordHighlighter::CommentColour());
    std::vector<ColourSpan> Spans;
    for (QTextBlock B = Doc.findBlockByNumber(FirstBlock); B.isValid(); B = B.next()) {
        Spans.clear();
        Colouring.ScanLine(B.text(), B.next().isValid(), Spans);
        for (const ColourSpan& S : Spans) {
            QTextCursor C(&Doc);
            C.setPosition(B.position() + S.Start);
            C.setPosition(B.position() + S.Start + S.Length, QTextCursor::KeepAnchor);
            C.mergeCharFormat(S.What == ColourSpan::Keyword ? Keyword : Comment);
        }
    }
}
}  // namespace

std::unique_ptr<QTextDocument> BuildPrintDocument(const QString& FileTitle, const QString& Text,
                                                  int Copies, const QFont& Font,
                                                  const TextFormatting* Colouring)
{
    auto Doc = std::make_unique<QTextDocument>();
    Doc->setDefaultFont(Font);
    QTextCursor C(Doc.get());
    // The leading line break leaves block 0 empty and puts the heading in block 1. With a two-line
    // text, copy 1 fills blocks 2 and 3, and copy 2 starts at block 4.
    C.insertText(QStringLiteral("\n** QarnCompiler II File - ") + FileTitle +
                 QStringLiteral(" **"));
    for (int Copy = 1; Copy <= std::max(Copies, 1); ++Copy) {
        C.insertBlock(QTextBlockFormat());
        const int FirstBlock = C.block().blockNumber();
        C.insertText(Text);
        if (Copy > 1) {
            // Each further copy starts on a page of its own (its first line only carries it).
            QTextCursor First(Doc->findBlockByNumber(FirstBlock));
            // Set after the text is in, since line breaks in inserted text hand the current
            // block's format on to the new blocks.
            QTextBlockFormat Break = First.blockFormat();
            Break.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            First.setBlockFormat(Break);
        }
        // Must run before the next copy is appended: a block after this copy would make its last
        // line count as ended by a line break, and a keyword at its very end would then be
        // coloured.
        if (Colouring) ColourDocument(*Doc, FirstBlock, *Colouring);
        C.movePosition(QTextCursor::End);
    }
    return Doc;
}

bool PrintSourceFile(frmSource& Editor, IPrompts& Prompts, const TextFormatting& Formatting)
{
    RichTextBox* Box = Editor.rtfSource();
    const bool HasSelection = Box->SelLength() != 0;
    QPrinter Printer(QPrinter::HighResolution);
    const PrintDialogAnswer Answer = Prompts.PrintDialog(Printer, HasSelection);
    if (!Answer.Accepted) return false;
    const int Copies = std::max(Answer.Copies, 1);
    Printer.setCopyCount(1);  // the copies are laid out one after the other below
    const QString Text = HasSelection && Answer.PrintSelection ? Box->SelText() : Box->Text();
    const bool Coloured = Box->document()->findChild<QSyntaxHighlighter*>() != nullptr;
    auto Doc = BuildPrintDocument(Editor.FileTitle(), Text, Copies, Box->font(),
                                  Coloured ? &Formatting : nullptr);
    Doc->print(&Printer);
    return Printer.printerState() != QPrinter::Error;
}

}  // namespace qarn
