/*
 * Watches child events on the area's viewport to stamp windows and forget them by address, and
 * sorts window lists by those stamps on request.
 */
#include "ide/ChildWindowOrder.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace qarn {

ChildWindowOrder::ChildWindowOrder(QMdiArea& Area) : QObject(&Area)
{
    setObjectName(QStringLiteral("ChildWindowOrder"));
    // The frame's windows are the children of its viewport.
    Area.viewport()->installEventFilter(this);
}

ChildWindowOrder* ChildWindowOrder::Of(const QMdiSubWindow& Window)
{
    const QMdiArea* Area = Window.mdiArea();
    if (!Area) return nullptr;
    // Finds the object by the name and direct parent the constructor gave it, so both places must
    // agree.
    return Area->findChild<ChildWindowOrder*>(QStringLiteral("ChildWindowOrder"),
                                              Qt::FindDirectChildrenOnly);
}

void ChildWindowOrder::Restamp(const QObject& Window)
{
    // Adds or overwrites: with stamps 1, 2 and 3 given out, restamping the first window makes it
    // 4, the last.
    mStamps[&Window] = mNextStamp++;
}

QList<QMdiSubWindow*> ChildWindowOrder::Ordered(QList<QMdiSubWindow*> Windows) const
{
    const auto StampOf = [this](const QMdiSubWindow* W) {
        // A window without a stamp counts as 0, below the first stamp of 1, so it sorts ahead of
        // the stamped ones.
        const auto It = mStamps.find(W);
        return It == mStamps.end() ? std::uint64_t(0) : It->second;
    };
    std::stable_sort(
        Windows.begin(), Windows.end(),
        [&](const QMdiSubWindow* A, const QMdiSubWindow* B) { return StampOf(A) < StampOf(B); });
    return Windows;
}

bool ChildWindowOrder::eventFilter(QObject* Watched, QEvent* Event)
{
    // The child may be half made or half gone here: only its address is kept.
    if (Event->type() == QEvent::ChildAdded)
        Restamp(*static_cast<QChildEvent*>(Event)->child());
    else if (Event->type() == QEvent::ChildRemoved)
        mStamps.erase(static_cast<QChildEvent*>(Event)->child());
    // The base returns false, so the viewport still handles the event itself.
    return QObject::eventFilter(Watched, Event);
}

}  // namespace qarn
