/*
 * Wraps a plain-text edit in operations on character offsets, where a line break counts as one.
 * The selection methods take a copy of the widget's cursor, change it and hand it back with
 * setTextCursor, so the widget itself holds the selection state. Pastes and key presses run inside
 * edit blocks, which lets the AfterEdit callback rewrite text within the same undo step. A change
 * counter fed by the document, together with the remembered caret, tells keyPressEvent whether a
 * key carries on the current run of typing.
 */
#include "ide/RichTextBox.h"

#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>

namespace qarn {

RichTextBox::RichTextBox(QWidget* Parent) : QPlainTextEdit(Parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int Removed, int Added) {
        if (Removed + Added != 0) ++mChanges;
    });
}

void RichTextBox::SetText(const QString& Text)
{
    setPlainText(Text);
}

int RichTextBox::TextLength() const
{
    // An empty document still counts one character, so this gives 0 for it; "abc", a break and
    // "de" count 7 and give 6.
    return document()->characterCount() - 1;  // without the closing paragraph separator
}

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

int RichTextBox::SelLength() const
{
    const QTextCursor C = textCursor();
    return C.selectionEnd() - C.selectionStart();
}

void RichTextBox::SetSelStart(int Pos)
{
    QTextCursor C = textCursor();
    C.setPosition(std::clamp(Pos, 0, TextLength()));
    setTextCursor(C);
}

void RichTextBox::SetSelLength(int Length)
{
    // Anchors at the selection start, so the caret ends up at the far end. A negative length
    // selects nothing; from 8, a length of 5 in a 10-character text selects only 2.
    QTextCursor C = textCursor();
    const int Start = C.selectionStart();
    C.setPosition(Start);
    C.setPosition(std::clamp(Start + std::max(Length, 0), 0, TextLength()),
                  QTextCursor::KeepAnchor);
    setTextCursor(C);
}

QString RichTextBox::SelText() const
{
    // Paragraph separators of a selection read back as line breaks.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void RichTextBox::SetSelText(const QString& Text)
{
    QTextCursor C = textCursor();
    C.insertText(Text);
    setTextCursor(C);
}

void RichTextBox::SetSelColor(const QColor& Colour)
{
    QTextCursor C = textCursor();
    QTextCharFormat F;
    // Only the foreground is set, so merging leaves the other attributes of the text alone.
    F.setForeground(Colour);
    if (C.hasSelection()) C.mergeCharFormat(F);
    mergeCurrentCharFormat(F);
}

int RichTextBox::Find(const QString& Text, int Start, int End, int Options)
{
    if (Text.isEmpty()) return -1;
    QTextDocument::FindFlags Flags;
    if (Options & rtfWholeWord) Flags |= QTextDocument::FindWholeWords;
    if (Options & rtfMatchCase) Flags |= QTextDocument::FindCaseSensitively;
    const QTextCursor Hit = document()->find(Text, std::clamp(Start, 0, TextLength()), Flags);
    if (Hit.isNull()) return -1;
    // The whole hit must fit before End: with End 10, a three-character hit at 8 ends at 11 and
    // gives -1. The selection moves only after this test, so a miss leaves it as it was.
    if (End >= 0 && Hit.selectionEnd() > End) return -1;
    setTextCursor(Hit);
    return Hit.selectionStart();
}

int RichTextBox::GetLineFromChar(int Pos) const
{
    return document()->findBlock(std::clamp(Pos, 0, TextLength())).blockNumber();
}

namespace {
// The document stores line breaks as separator characters, not "\n", so they are tested apart from
// Stops and a span never crosses into another line.
bool IsStop(const QTextDocument* Doc, int Pos, const QString& Stops)
{
    const QChar C = Doc->characterAt(Pos);
    return C == QChar::ParagraphSeparator || C == QChar::LineSeparator || Stops.contains(C);
}
}  // namespace

// Keeps the selection's end and leaves the caret at the new start. With a blank as stop, caret 6
// in "mov r1,r2" walks back to 4, because character 3 is the blank.
void RichTextBox::SpanBackwardUntil(const QString& Stops)
{
    QTextCursor C = textCursor();
    const int End = C.selectionEnd();
    int Start = C.selectionStart();
    while (Start > 0 && !IsStop(document(), Start - 1, Stops)) --Start;
    C.setPosition(End);
    C.setPosition(Start, QTextCursor::KeepAnchor);
    setTextCursor(C);
}

void RichTextBox::SpanForwardUntil(const QString& Stops)
{
    QTextCursor C = textCursor();
    const int Start = C.selectionStart();
    int End = C.selectionEnd();
    const int Length = TextLength();
    while (End < Length && !IsStop(document(), End, Stops)) ++End;
    C.setPosition(Start);
    C.setPosition(End, QTextCursor::KeepAnchor);
    setTextCursor(C);
}

void RichTextBox::SetBackColor(const QColor& Colour)
{
    QPalette P = palette();
    P.setColor(QPalette::Base, Colour);
    setPalette(P);
}

// Works on the palette's inactive group: hiding paints the selection in the plain text and
// background colours. These are copied at the call, so a later SetBackColor does not carry over to
// the hidden highlight.
void RichTextBox::SetHideSelection(bool Hide)
{
    QPalette P = palette();
    if (Hide) {
        P.setColor(QPalette::Inactive, QPalette::Highlight,
                   P.color(QPalette::Inactive, QPalette::Base));
        P.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   P.color(QPalette::Inactive, QPalette::Text));
    } else {
        P.setColor(QPalette::Inactive, QPalette::Highlight,
                   P.color(QPalette::Active, QPalette::Highlight));
        P.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   P.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(P);
}

void RichTextBox::insertFromMimeData(const QMimeData* Source)
{
    const int Start = SelStart();
    QTextCursor Edit(document());
    Edit.beginEditBlock();
    QPlainTextEdit::insertFromMimeData(Source);
    // Must run before the block closes to share the paste's undo step. Five characters pasted at
    // 12 give the range 12 to 17.
    if (AfterEdit) AfterEdit(Start, textCursor().position());
    Edit.endEditBlock();
}

namespace {
// A key whose text ends the word before the caret: a printable character that is no letter,
// digit or "_", or a line break or tab.
bool EndsWord(const QKeyEvent* Event)
{
    // Tested by key code, since the text of these keys is a control character and would fail the
    // isPrint test below.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter ||
        Event->key() == Qt::Key_Tab)
        return true;
    const QString Text = Event->text();
    if (Text.isEmpty()) return false;
    const QChar C = Text[0];
    return C.isPrint() && !C.isLetterOrNumber() && C != u'_';
}

// A key that types or deletes at the caret (no shortcut).
bool EditsAtCaret(const QKeyEvent* Event)
{
    if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (Event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return true;
        default:
            break;
    }
    const QString Text = Event->text();
    return !Text.isEmpty() && Text[0].isPrint();
}
}  // namespace

void RichTextBox::focusInEvent(QFocusEvent* Event)
{
    QPlainTextEdit::focusInEvent(Event);
    emit FocusGained();
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // The base class selects the word first; the two spans then widen that selection from both
    // edges.
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    if (!WordSpanOnDoubleClick) return;
    const QString Stops = QStringLiteral(" \t\r\n");
    SpanBackwardUntil(Stops);
    SpanForwardUntil(Stops);
}

void RichTextBox::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Insert && Event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit InsertModeChanged(overwriteMode());
        return;
    }
    const bool WordEnd =
        AfterEdit && EndsWord(Event) && (!WantsWordEnd || WantsWordEnd(SelStart()));
    if (!WordEnd && !EditsAtCaret(Event)) {
        QPlainTextEdit::keyPressEvent(Event);
        return;
    }
    // A word-ending key that rewrites the word always starts an undo step of its own.
    const bool Continues =
        !WordEnd && mChanges == mRunChanges && SelLength() == 0 && SelStart() == mRunCaret;
    const int ChangesBefore = mChanges;
    // Taken before the key is handled, because handling moves the caret: a "," typed at 12 gives
    // AfterEdit the range 12 to 13.
    const int Start = SelStart();
    QTextCursor Edit(document());
    // A key that continues the run opens no block, which leaves the document free to merge it into
    // the previous undo step.
    if (!Continues) Edit.beginEditBlock();
    QPlainTextEdit::keyPressEvent(Event);
    if (WordEnd) AfterEdit(Start, textCursor().position());
    if (!Continues) Edit.endEditBlock();
    // Compared only after the block has closed, because the document reports the changes of a
    // block when it ends. A key that changed nothing, such as Backspace at the start of the text,
    // leaves the remembered run alone.
    if (mChanges != ChangesBefore) {
        mRunChanges = mChanges;
        mRunCaret = SelStart();
    }
}

}  // namespace qarn
