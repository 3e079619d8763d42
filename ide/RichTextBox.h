// The text box of the editor, compiler-output and object-code windows: a plain-text edit with
// the operations those windows use (whole text, selection start/length/text/colour, find with
// whole-word and match-case options, line of a position, spans over character sets). Positions
// are 0-based character offsets; a line break counts as one character.
#pragma once

#include <QColor>
#include <QPlainTextEdit>

#include <functional>

namespace qarn {

class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // Find options, as the windows pass them.
    static constexpr int rtfWholeWord = 2;
    static constexpr int rtfMatchCase = 4;

    explicit RichTextBox(QWidget* Parent = nullptr);

    QString Text() const { return toPlainText(); }
    // Replaces the whole text (and clears the undo history).
    void SetText(const QString& Text);
    int TextLength() const;

    int SelStart() const;
    // Puts the caret at Pos (clamped to the text) with an empty selection.
    void SetSelStart(int Pos);
    int SelLength() const;
    // Selects Length characters from the selection start (clamped to the text).
    void SetSelLength(int Length);
    QString SelText() const;
    // Replaces the selection; the caret ends after the new text.
    void SetSelText(const QString& Text);
    // Colours the selection and the text typed or inserted at the caret from now on.
    void SetSelColor(const QColor& Colour);

    // Searches Text from Start up to End (-1: the end of the text) with rtfWholeWord and/or
    // rtfMatchCase; a hit becomes the selection. Returns the hit position or -1.
    int Find(const QString& Text, int Start = 0, int End = -1, int Options = 0);
    // 0-based line of a character position.
    int GetLineFromChar(int Pos) const;
    // Widens the selection backwards / forwards over characters not in Stops.
    void SpanBackwardUntil(const QString& Stops);
    void SpanForwardUntil(const QString& Stops);

    void SetBackColor(const QColor& Colour);
    // Keep the selection shown while the box has no focus (HideSelection False).
    void SetHideSelection(bool Hide);

    // Called inside the edit of a paste, a drop, or a key that ends a word, with the range the
    // edit touched; what it changes belongs to the same undo step as the edit itself.
    std::function<void(int Start, int End)> AfterEdit;
    // Asked before a key that ends a word: should AfterEdit see this key press?
    std::function<bool(int Caret)> WantsWordEnd;
    // Double click widens the selection over every character that is not a blank or line end.
    bool WordSpanOnDoubleClick = false;

signals:
    void FocusGained();
    void InsertModeChanged(bool Overwrite);

protected:
    void insertFromMimeData(const QMimeData* Source) override;
    void focusInEvent(QFocusEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // A run of typing (keys that edit at the caret with no other change in between) starts with
    // an edit block of its own, so an edit that joins it later undoes together with the run.
    int mChanges = 0;      // changes of the text so far
    int mRunChanges = -1;  // mChanges after the last key of the current run
    int mRunCaret = -1;    // the caret after that key
};

}  // namespace qarn
