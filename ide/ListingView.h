// The text view of the object-code window. The listing of one compile is kept as a share of its
// object lines (ListingLines), and only the lines in sight are composed and drawn, when they are
// drawn: a laid-out text document of a large program's listing took longer to build than the
// compile itself and many times the memory of its text.
//
// It reads and selects like the other windows' text boxes: positions are 0-based offsets into
// the listing's text, a line break counting as one; the mouse and the keys select, Ctrl+A
// selects everything and Ctrl+C copies. The text is the compiler's and is never edited.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QTimer>

#include "ide/ListingLines.h"

#include <string>
#include <string_view>

namespace qarn {

class ListingView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListingView(QWidget* Parent = nullptr);

    // Adds one line at the end; the view shows it at its next refresh, wherever the user has
    // put the caret or the selection meanwhile.
    void AppendLine(std::string_view Line);
    // The object lines that AppendObjectLine lists from now on (a share is kept until Clear).
    void UseObjectLines(SharedObjectLines Lines);
    // Adds the listing line(s) of the object line at Index of those in use, shown as AppendLine
    // shows a line.
    void AppendObjectLine(std::size_t Index);
    // Lets every line go.
    void Clear();
    // Brings the scroll bars and the drawing up to date with the lines added so far.
    void Refresh();

    int LineCount() const { return mLines.Count(); }
    // The whole text, every line followed by "\n".
    QString Text() const;
    int TextLength() const { return mLines.TextLength(); }

    int SelStart() const;
    // Puts the caret at Pos (clamped to the text) with an empty selection.
    void SetSelStart(int Pos);
    int SelLength() const;
    // Selects Length characters from the selection start (clamped to the text).
    void SetSelLength(int Length);
    QString SelText() const;
    void SelectAll();

    // The first position at or after Start where Needle stands, letters compared without regard
    // to case; -1 when there is none.
    int Find(const QString& Needle, int Start = 0) const;
    // The position of the line break that ends the line holding Pos.
    int LineEnd(int Pos) const;
    // Scrolls so that the line holding Pos is in sight.
    void EnsureVisible(int Pos);

    // Whether the selection is drawn while the view has no focus.
    void SetHideSelection(bool Hide);
    void SetBackColor(const QColor& Colour);

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    std::string LineBytes(int Line) const { return mLines.Line(Line); }
    int LineOf(int Pos) const { return mLines.LineOf(Pos); }
    int LineStart(int Line) const { return mLines.Start(Line); }
    int PositionAt(const QPoint& Point) const;
    // The column of Pos on its line as drawn.
    int ColumnAt(int Pos) const;
    int VisibleRows() const;
    // The advance of one character as the text is drawn, in fractions of a pixel: a whole-pixel
    // width would put the selection and the caret beside the characters on a long line.
    qreal CharWidth() const;
    // The left edge of Column, from the left of the text.
    int ColumnX(int Column) const;
    int RowHeight() const;
    void MoveCaret(int Pos, bool KeepAnchor);
    // The lines added reach the screen at the next refresh.
    void RefreshSoon();
    void PaintLine(class QPainter& P, int Line, int Top, bool ShowSelection) const;

    ListingLines mLines;
    int mLinesShown = 0;  // lines the scroll bars know of
    QTimer mRefreshTimer;
    bool mRefreshDue = false;  // the timer runs (asking it costs more than adding a line)
    int mAnchor = 0;
    int mCaret = 0;
    bool mHideSelection = true;
};

}  // namespace qarn
