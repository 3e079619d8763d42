#include "link/TerminalTextBox.h"

#include <QKeyEvent>

namespace qarn::link {

TerminalTextBox::TerminalTextBox(QWidget* Parent) : QPlainTextEdit(Parent)
{
    setObjectName(QStringLiteral("txtTerminal"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setCursorWidth(2);
}

void TerminalTextBox::keyPressEvent(QKeyEvent* Event)
{
    const QString Text = Event->text();
    const bool Shortcut = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!Shortcut && Text.size() == 1 && Text[0].unicode() < 256) {
        emit KeyPress(Text[0].unicode());
        Event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}

void TerminalTextBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    emit DblClick();
}

}  // namespace qarn::link
