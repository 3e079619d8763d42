// The compiler-output window's busy indicator: a progress bar drawn as the common controls draw
// theirs, a sunken trough with blocks in the highlight colour up to the value. It is drawn with
// plain fills; the widget style's bar, with its gradients and rounded edges, costs more to draw
// than a short compile spends on a thousand lines, and the bar is drawn at every value it takes.
#pragma once

#include <QProgressBar>

namespace qarn {

class BusyBar : public QProgressBar {
    Q_OBJECT
public:
    explicit BusyBar(QWidget* Parent = nullptr);

    // The width of the blocks' run for a value, in pixels of a trough Width wide.
    static int FilledWidth(int Width, int Value, int Minimum, int Maximum);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

}  // namespace qarn
