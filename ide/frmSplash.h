// The splash window: shown while the configuration loads, it hands over to the main window at
// its first timer tick (or at once on a click or key press) and closes itself one tick later.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace qarn {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // ShowMain shows the main window (creating it the first time); showing it again changes
    // nothing.
    explicit frmSplash(std::function<void()> ShowMain, QWidget* Parent = nullptr);

    QString VersionText() const;
    int TickCount() const { return mTicks; }
    QTimer* Timer1() { return &mTimer1; }

    // The handlers, callable from tests.
    void Timer1_Timer();
    void Frame1_Click();
    void Form_KeyPress();

    static QString VersionCaption(int Major, int Minor, int Revision);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void HandOver();

    std::function<void()> mShowMain;
    QTimer mTimer1;
    QLabel* mVersion = nullptr;
    qint16 mTicks = 0;
};

}  // namespace qarn
