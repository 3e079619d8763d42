#include "ide/ChildWindowState.h"

#include "ide/ChildWindowOrder.h"

#include <QMdiSubWindow>

namespace qarn {

void RestoreNewWindowState(QMdiSubWindow& Window)
{
    if (ChildWindowOrder* Order = ChildWindowOrder::Of(Window)) Order->Restamp(Window);
    if (Window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        // Changing the flags hides the window; the caller shows it as it needs.
        Window.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
    constexpr Qt::WindowStates Kept =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if ((Window.windowState() & Kept) || Window.isShaded()) Window.showNormal();
}

}  // namespace qarn
