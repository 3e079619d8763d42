// The order the frame's child windows came in. Every window that the frame takes in gets a stamp,
// and a window kept from one compile to the next takes a fresh one when it is made ready again,
// so that it comes after the windows opened before it, as a newly made window would. The
// frame's own list keeps the order the windows were first made in; the Windows menu and the
// arrangement commands go by this order instead.
#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <unordered_map>

class QMdiArea;
class QMdiSubWindow;

namespace qarn {

class ChildWindowOrder : public QObject {
    Q_OBJECT
public:
    // Follows the windows that Area takes in from now on; owned by Area.
    explicit ChildWindowOrder(QMdiArea& Area);

    // The order object of the frame that holds Window (none for a window outside a frame or
    // a frame without one).
    static ChildWindowOrder* Of(const QMdiSubWindow& Window);

    // Window goes to the end of the order, as if it had just been made.
    void Restamp(const QObject& Window);
    // Windows in the order they came in; windows of equal stamps keep their given order.
    QList<QMdiSubWindow*> Ordered(QList<QMdiSubWindow*> Windows) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::uint64_t mNextStamp = 1;
    std::unordered_map<const QObject*, std::uint64_t> mStamps;
};

}  // namespace qarn
