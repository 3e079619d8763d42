// The terminal's text box: it shows the screen model and hands every typed character and every
// double click to the terminal window, which changes the model and redraws the box. The box
// itself takes no edits (so it can never hold text the model does not), only caret moves and
// selections.
#pragma once

#include <QPlainTextEdit>

namespace qarn::link {

class TerminalTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TerminalTextBox(QWidget* Parent = nullptr);

signals:
    // A key that produced one character of the single-byte set (Enter gives 13).
    void KeyPress(int KeyAscii);
    // A double click, after the box has selected the word under the mouse.
    void DblClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void insertFromMimeData(const QMimeData*) override {}
};

}  // namespace qarn::link
