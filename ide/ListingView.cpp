/*
 * Draws a read-only listing straight from its line store and turns mouse and keys into a caret and
 * a selection. Positions are byte offsets into the UTF-8 text, columns are character cells after
 * TABs are widened, and pixels are columns times a fractional character width; the helpers below
 * and ColumnAt, ColumnX and PositionAt convert between them. Lines appended during a compile are
 * stored at once, while Refresh brings scroll bars and drawing up to date later, on one timer. The
 * selection lies between mAnchor and mCaret in either order, and caret moves from mouse and keys
 * go through MoveCaret, which clamps, scrolls and repaints.
 */
#include "ide/ListingView.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

namespace qarn {

namespace {
constexpr int kTabColumns = 8;
constexpr int kMargin = 3;  // pixels left of the text
// Lines added during a compile reach the screen this often.
constexpr int kRefreshMs = 50;

// The number of bytes of the UTF-8 character that begins with Lead (1 for a stray byte).
int CharBytes(unsigned char Lead)
{
    // The lead byte alone decides: 0x41 gives 1, 0xC3 (110 in its top three bits) gives 2, 0xE2
    // gives 3 and 0xF0 gives 4. A continuation byte such as 0xA9 matches none of these and counts
    // as one, so a walk goes forward even in broken text.
    if (Lead < 0x80) return 1;
    if ((Lead >> 5) == 0x6) return 2;
    if ((Lead >> 4) == 0xE) return 3;
    if ((Lead >> 3) == 0x1E) return 4;
    return 1;
}

// Walks the characters of a line with the column each one starts at, a TAB reaching to the next
// tab stop; Visit returns false to stop. The column after the last character visited results.
int WalkColumns(std::string_view Line,
                const std::function<bool(std::size_t Offset, int Column)>& Visit)
{
    int Column = 0;
    for (std::size_t i = 0; i < Line.size();) {
        if (!Visit(i, Column)) return Column;
        // A TAB at column 3 adds 8 - 3 = 5 and ends at column 8; one at column 8 adds a full 8.
        // Every other character counts as one column, however many bytes it has.
        Column += Line[i] == '\t' ? kTabColumns - Column % kTabColumns : 1;
        // A character cut short at the end of the line can take i past Line.size(), which is why
        // the loop tests with less-than.
        i += static_cast<std::size_t>(CharBytes(static_cast<unsigned char>(Line[i])));
    }
    return Column;
}

// The walk stops at the first character that starts at or after Offset. In "a<TAB>b" offset 2
// gives column 8; an offset inside a character gives the column of the character after it, and one
// past the end gives the width of the line.
int ColumnOf(std::string_view Line, std::size_t Offset)
{
    return WalkColumns(Line, [Offset](std::size_t i, int) { return i < Offset; });
}

// The inverse of ColumnOf, rounded up to the start of a character. In "a<TAB>b" column 3 lies
// within the TAB, so the result is offset 2, the "b" at column 8. A column beyond the line gives
// Line.size(), the place of its line break.
std::size_t OffsetAtColumn(std::string_view Line, int Wanted)
{
    std::size_t Found = Line.size();
    WalkColumns(Line, [&](std::size_t i, int Column) {
        if (Column < Wanted) return true;
        Found = i;
        return false;
    });
    return Found;
}

// The line as drawn: its characters with every TAB widened to blanks up to the next tab stop.
QString Shown(std::string_view Line)
{
    QString Text;
    Text.reserve(static_cast<qsizetype>(Line.size()) + 2 * kTabColumns);
    // From is the first byte not yet copied. Text between TABs is converted in whole runs, so no
    // multi-byte character is split, and the run after the last TAB is added when the walk is
    // over.
    std::size_t From = 0;
    WalkColumns(Line, [&](std::size_t i, int Column) {
        if (Line[i] != '\t') return true;
        Text += QString::fromUtf8(Line.data() + From, static_cast<qsizetype>(i - From));
        Text += QString(kTabColumns - Column % kTabColumns, u' ');
        From = i + 1;
        return true;
    });
    Text += QString::fromUtf8(Line.data() + From, static_cast<qsizetype>(Line.size() - From));
    return Text;
}
}  // namespace

ListingView::ListingView(QWidget* Parent) : QAbstractScrollArea(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // The timer fires once for a batch of lines; the next line added after that refresh starts it
    // again.
    mRefreshTimer.setSingleShot(true);
    mRefreshTimer.setInterval(kRefreshMs);
    connect(&mRefreshTimer, &QTimer::timeout, this, &ListingView::Refresh);
}

void ListingView::AppendLine(std::string_view Line)
{
    mLines.Append(Line);
    RefreshSoon();
}

void ListingView::UseObjectLines(SharedObjectLines Lines)
{
    mLines.UseObjectLines(std::move(Lines));
}

void ListingView::AppendObjectLine(std::size_t Index)
{
    mLines.AppendObjectLine(Index);
    RefreshSoon();
}

// The first line after a refresh starts the timer and later ones leave it alone. Starting it anew
// for each line would put the refresh off for as long as lines came in quickly.
void ListingView::RefreshSoon()
{
    if (!mRefreshDue) {
        mRefreshDue = true;
        mRefreshTimer.start();
    }
}

// The caret and anchor go back to 0 with the text, since old offsets would point past its end.
// Refresh is called directly here, so the emptied view does not wait for the timer.
void ListingView::Clear()
{
    mLines.Clear();
    mLinesShown = 0;
    mAnchor = mCaret = 0;
    Refresh();
}

void ListingView::Refresh()
{
    // A direct call also takes in the lines the timer was waiting for, so the timer is stopped and
    // the flag cleared; the next line added can then start it again.
    mRefreshTimer.stop();
    mRefreshDue = false;
    const int Rows = VisibleRows();
    // The scroll value is the number of the top line: 100 lines with 30 rows in sight give a range
    // of 0 to 70. When all lines fit, the range is 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - Rows));
    verticalScrollBar()->setPageStep(Rows);
    const int Width = viewport()->width();
    // The width is worked out in long long and clamped afterwards, because the widest line in
    // pixels may exceed what the scroll bar's int holds.
    const long long Widest =
        std::llround(static_cast<double>(mLines.WidestColumns()) * CharWidth()) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, static_cast<int>(std::clamp<long long>(
                                           Widest - Width, 0, std::numeric_limits<int>::max())));
    horizontalScrollBar()->setPageStep(Width);
    horizontalScrollBar()->setSingleStep(std::max(1, ColumnX(1)));
    // Only lines that are or come into sight need drawing.
    const int Top = verticalScrollBar()->value();
    // mLinesShown still holds the count of the last refresh here. With 100 lines shown before, Top
    // 0 and 30 rows, new lines fall below the window and nothing is redrawn; with 20 shown before,
    // some come into sight. The count must therefore be updated after this test.
    if (mLinesShown < Top + Rows) viewport()->update();
    mLinesShown = LineCount();
}

QString ListingView::Text() const
{
    const std::string Bytes = mLines.Text(0, TextLength());
    return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

// A selection made backwards has its caret before its anchor, so the start is the smaller of the
// two.
int ListingView::SelStart() const
{
    return std::min(mAnchor, mCaret);
}

int ListingView::SelLength() const
{
    return std::abs(mCaret - mAnchor);
}

void ListingView::SetSelStart(int Pos)
{
    mAnchor = mCaret = std::clamp(Pos, 0, TextLength());
    viewport()->update();
}

void ListingView::SetSelLength(int Length)
{
    // The anchor moves to the lower end first, and the new caret is measured from there. SelStart
    // must be read before mCaret changes. A negative length counts as 0 and leaves an empty
    // selection.
    mAnchor = SelStart();
    mCaret = std::clamp(mAnchor + std::max(0, Length), 0, TextLength());
    viewport()->update();
}

QString ListingView::SelText() const
{
    const std::string Bytes = mLines.Text(SelStart(), SelStart() + SelLength());
    return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
}

void ListingView::SelectAll()
{
    mAnchor = 0;
    mCaret = TextLength();
    viewport()->update();
}

int ListingView::Find(const QString& Needle, int Start) const
{
    // The needle is converted to UTF-8 because Start and the result are byte positions in the
    // UTF-8 text.
    const QByteArray Wanted = Needle.toUtf8();
    return mLines.FindNoCase(
        std::string_view(Wanted.data(), static_cast<std::size_t>(Wanted.size())), Start);
}

// The line break stands right after the line's bytes, so a line that starts at 10 with 3 bytes
// ends at 13. An empty listing gives 0.
int ListingView::LineEnd(int Pos) const
{
    if (LineCount() == 0) return 0;
    const int Line = LineOf(Pos);
    return LineStart(Line) + static_cast<int>(LineBytes(Line).size());
}

void ListingView::EnsureVisible(int Pos)
{
    // Lines added since the last refresh are not in the scroll range yet, and setValue would stop
    // at the old maximum.
    Refresh();
    if (LineCount() == 0) return;
    const int Line = LineOf(Pos);
    const int Rows = VisibleRows();
    QScrollBar* V = verticalScrollBar();
    // A line brought from out of sight stands a third of the way down, with lines around it.
    if (Line < V->value() || Line >= V->value() + Rows) V->setValue(Line - Rows / 3);
    // Sideways the view scrolls just far enough. With a Width of 600, columns 8 pixels wide and X
    // at 1000, the value becomes 1000 - 600 + 8 = 408, which leaves the column of Pos in the last
    // 8 pixels.
    const int X = ColumnX(ColumnAt(Pos));
    QScrollBar* H = horizontalScrollBar();
    const int Width = viewport()->width() - 2 * kMargin;
    if (X < H->value())
        H->setValue(X);
    else if (X >= H->value() + Width)
        H->setValue(X - Width + ColumnX(1));
}

void ListingView::SetHideSelection(bool Hide)
{
    mHideSelection = Hide;
    viewport()->update();
}

// The colour goes into the viewport's palette, from which paintEvent takes the background; the
// text colours come from the palette of the view itself and stay as they are.
void ListingView::SetBackColor(const QColor& Colour)
{
    QPalette P = viewport()->palette();
    P.setColor(QPalette::Base, Colour);
    viewport()->setPalette(P);
    viewport()->update();
}

int ListingView::ColumnAt(int Pos) const
{
    // The end of the text stands at the start of the empty line after the last line break.
    if (Pos >= TextLength()) return 0;
    const int Line = LineOf(Pos);
    return ColumnOf(LineBytes(Line), static_cast<std::size_t>(Pos - LineStart(Line)));
}

int ListingView::PositionAt(const QPoint& Point) const
{
    if (LineCount() == 0) return 0;
    // Integer division would turn y = -5 into row 0, so a point above the window is given row -1.
    // A drag upwards thus reaches a line out of sight, and MoveCaret scrolls to it.
    const int Row = Point.y() < 0 ? -1 : Point.y() / RowHeight();
    const int Line = std::clamp(verticalScrollBar()->value() + Row, 0, LineCount() - 1);
    const int X = Point.x() + horizontalScrollBar()->value() - kMargin;
    // Adding one half picks the nearer edge of a character: with a width of 8, x = 11 gives column
    // 1 and x = 13 gives column 2. A point in the left margin gives column 0.
    const int Column = std::max(0, static_cast<int>(std::floor(X / CharWidth() + 0.5)));
    return LineStart(Line) + static_cast<int>(OffsetAtColumn(LineBytes(Line), Column));
}

// Counts whole rows and gives at least 1, even for a viewport lower than one row; paintEvent adds
// the row that is cut off at the bottom.
int ListingView::VisibleRows() const
{
    return std::max(1, viewport()->height() / RowHeight());
}

qreal ListingView::CharWidth() const
{
    return std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(u'M'));
}

// The product is rounded, not the width, so errors do not add up: at 7.2 pixels a character,
// column 100 starts at 720 and not at 700.
int ListingView::ColumnX(int Column) const
{
    return static_cast<int>(std::lround(Column * CharWidth()));
}

// PositionAt and VisibleRows divide by this, so it is at least 1.
int ListingView::RowHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

// Pos may lie outside the text, as the key moves rely on: it is clamped here. With KeepAnchor the
// selection stretches from the old anchor to the new caret. The last update is needed because
// EnsureVisible need not scroll, and the caret has still moved.
void ListingView::MoveCaret(int Pos, bool KeepAnchor)
{
    mCaret = std::clamp(Pos, 0, TextLength());
    if (!KeepAnchor) mAnchor = mCaret;
    EnsureVisible(mCaret);
    viewport()->update();
}

bool ListingView::event(QEvent* Event)
{
    // Select all and copy belong to the view while it has the focus.
    if (Event->type() == QEvent::ShortcutOverride) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->matches(QKeySequence::SelectAll) || Key->matches(QKeySequence::Copy)) {
            // Accepting the override makes Qt deliver the key as an ordinary press to
            // keyPressEvent, instead of running a shortcut of the window for the same keys.
            Event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

void ListingView::paintEvent(QPaintEvent*)
{
    QPainter P(viewport());
    P.fillRect(viewport()->rect(), viewport()->palette().color(QPalette::Base));
    P.setFont(font());
    const bool ShowSelection = !mHideSelection || hasFocus();
    const int First = verticalScrollBar()->value();
    // One row more than VisibleRows covers the row partly visible at the bottom edge.
    const int Last = std::min(LineCount(), First + VisibleRows() + 1);
    for (int Line = First; Line < Last; ++Line)
        PaintLine(P, Line, (Line - First) * RowHeight(), ShowSelection);
    if (hasFocus() && LineCount() > 0) {
        // At the end of the text the caret stands on the empty row after the last line, whose
        // number is LineCount(). That row is not among the lines drawn, hence the test with Last
        // included below.
        const int Line = mCaret >= TextLength() ? LineCount() : LineOf(mCaret);
        if (Line >= First && Line <= Last) {
            const int X = kMargin + ColumnX(ColumnAt(mCaret)) - horizontalScrollBar()->value();
            const int Y = (Line - First) * RowHeight();
            P.fillRect(X, Y, 1, RowHeight(), palette().color(QPalette::Text));
        }
    }
}

void ListingView::PaintLine(QPainter& P, int Line, int Top, bool ShowSelection) const
{
    const std::string Bytes = LineBytes(Line);
    const QString Text = Shown(Bytes);
    const int Left = kMargin - horizontalScrollBar()->value();
    const int Baseline = Top + fontMetrics().ascent();
    P.setPen(palette().color(QPalette::Text));
    P.drawText(Left, Baseline, Text);
    if (!ShowSelection || mAnchor == mCaret) return;
    // The part of the selection on this line, its line break drawn as one more character.
    const int Start = LineStart(Line);
    // End is the position of the line break, so To may reach End + 1. For "abc" starting at 10, a
    // selection from 11 to 14 gives C0 = 1 and C1 = 3 + 1 = 4, three cells with the break as the
    // last. An empty line inside a selection still shows one cell.
    const int End = Start + static_cast<int>(Bytes.size());
    const int From = std::max(SelStart(), Start);
    const int To = std::min(SelStart() + SelLength(), End + 1);
    if (From >= To) return;
    const int C0 = ColumnOf(Bytes, static_cast<std::size_t>(From - Start));
    const int C1 = To > End ? ColumnOf(Bytes, Bytes.size()) + 1
                            : ColumnOf(Bytes, static_cast<std::size_t>(To - Start));
    const QPalette::ColorGroup Group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const qreal X0 = Left + C0 * CharWidth();
    // The fill covers the plain text drawn before, so the selected part is drawn again on top in
    // the highlight's text colour. Shown has widened the TABs, which lets columns pick out that
    // part of Text; the cell of the line break has no character.
    P.fillRect(QRectF(X0, Top, (C1 - C0) * CharWidth(), RowHeight()),
               palette().color(Group, QPalette::Highlight));
    P.setPen(palette().color(Group, QPalette::HighlightedText));
    P.drawText(QPointF(X0, Baseline), Text.mid(C0, C1 - C0));
}

void ListingView::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    // The height sets the rows on a page and the width sets the sideways range, so both scroll
    // bars are worked out again.
    Refresh();
}

void ListingView::scrollContentsBy(int, int)
{
    // Nothing is shifted on the screen: paintEvent reads both scroll bars and draws the visible
    // rows afresh.
    viewport()->update();
}

void ListingView::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) return;
    MoveCaret(PositionAt(Event->position().toPoint()),
              Event->modifiers().testFlag(Qt::ShiftModifier));
}

void ListingView::mouseMoveEvent(QMouseEvent* Event)
{
    // A move event has no button of its own, so the held buttons are asked. The anchor stays where
    // the press put it.
    if (Event->buttons().testFlag(Qt::LeftButton))
        MoveCaret(PositionAt(Event->position().toPoint()), true);
}

void ListingView::keyPressEvent(QKeyEvent* Event)
{
    if (Event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (Event->matches(QKeySequence::Copy)) {
        // With nothing selected the clipboard keeps what it had, but the key still counts as
        // handled.
        if (SelLength() > 0) QGuiApplication::clipboard()->setText(SelText());
        return;
    }
    if (LineCount() == 0) {
        QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    const int Line = LineOf(mCaret);
    const int Column = ColumnAt(mCaret);
    // Gives the position on line To under the caret's drawn column, with To clamped to the
    // listing. The column is taken anew at each key, so after passing a short line the caret goes
    // on from the shorter column.
    const auto OnLine = [this, Column](int To) {
        To = std::clamp(To, 0, LineCount() - 1);
        return LineStart(To) + static_cast<int>(OffsetAtColumn(LineBytes(To), Column));
    };
    // Bytes of the form 10xxxxxx continue a character and are stepped over: from the start of a
    // two-byte character the caret moves 2 positions. Past the end of the text, MoveCaret clamps
    // the result.
    const auto NextChar = [this] {
        int Pos = mCaret + 1;
        while (Pos < TextLength() &&
               (static_cast<unsigned char>(mLines.ByteAt(Pos)) & 0xC0) == 0x80)
            ++Pos;
        return Pos;
    };
    // Steps back to the byte that begins a character. At position 0 this gives -1, which MoveCaret
    // turns into 0.
    const auto PreviousChar = [this] {
        int Pos = mCaret - 1;
        while (Pos > 0 && (static_cast<unsigned char>(mLines.ByteAt(Pos)) & 0xC0) == 0x80) --Pos;
        return Pos;
    };
    struct Move {
        QKeySequence::StandardKey Plain, Selecting;
        std::function<int()> Target;
    };
    // Each row pairs a plain key with the one that extends the selection, and both share a target.
    // The targets refer to Line and Column of this call, so the table must not outlive it.
    const Move Moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, NextChar},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, PreviousChar},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
         [&] { return OnLine(Line + 1); }},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         [&] { return OnLine(Line - 1); }},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage,
         [&] { return OnLine(Line + VisibleRows()); }},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
         [&] { return OnLine(Line - VisibleRows()); }},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         [&] { return LineStart(Line); }},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         [&] { return LineEnd(mCaret); }},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         [] { return 0; }},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
         [this] { return TextLength(); }},
    };
    for (const Move& M : Moves) {
        if (Event->matches(M.Plain) || Event->matches(M.Selecting)) {
            MoveCaret(M.Target(), Event->matches(M.Selecting));
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(Event);
}

void ListingView::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    // The caret, the highlight colours and, with mHideSelection set, the whole selection depend on
    // the focus, so gaining or losing it repaints the view.
    viewport()->update();
}

void ListingView::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    viewport()->update();
}

}  // namespace qarn
