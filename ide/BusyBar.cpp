#include "ide/BusyBar.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace qarn {

namespace {
constexpr int kFrame = 2;     // the sunken edge and one pixel of trough around the blocks
constexpr int kBlockGap = 2;  // between two blocks
}  // namespace

BusyBar::BusyBar(QWidget* Parent) : QProgressBar(Parent)
{
    setTextVisible(false);
    // Every pixel is drawn here, so nothing beneath needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int BusyBar::FilledWidth(int Width, int Value, int Minimum, int Maximum)
{
    if (Width <= 0 || Maximum <= Minimum) return 0;
    const long long Done = std::clamp(Value, Minimum, Maximum) - Minimum;
    return static_cast<int>(Done * Width / (Maximum - Minimum));
}

void BusyBar::paintEvent(QPaintEvent*)
{
    QPainter Painter(this);
    const QPalette& Colours = palette();
    Painter.fillRect(rect(), Colours.window());
    qDrawShadePanel(&Painter, rect(), Colours, true, 1);
    const QRect Trough = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    if (Trough.isEmpty()) return;
    const int Filled = FilledWidth(Trough.width(), value(), minimum(), maximum());
    const int Block = std::max(4, Trough.height() * 2 / 3);
    for (int X = 0; X < Filled; X += Block + kBlockGap)
        Painter.fillRect(Trough.x() + X, Trough.y(), std::min(Block, Filled - X), Trough.height(),
                         Colours.highlight());
}

}  // namespace qarn
