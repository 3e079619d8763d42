// The number calculator: a small child window that shows a typed number read as a decimal
// number converted to hexadecimal and read as a hexadecimal number converted to decimal. The
// main window makes one and shows it again on every use; closing it only hides it.
#pragma once

#include <QMdiSubWindow>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn {

class frmCalc : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit frmCalc(QWidget* Parent = nullptr);

    // The result caption for a typed text (lines ended by CR LF).
    static QString Convert(const QString& Text);

    void cmdGo_Click();
    void txtNumber_Change();
    // The caption of the result label, with its CR LF line ends.
    QString Results() const { return mResults; }
    QLineEdit* txtNumber() const { return mNumber; }

signals:
    void FormClosing();

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void SetResults(const QString& Text);

    QLineEdit* mNumber;
    QPushButton* mGo;
    QLabel* mLabel;
    QString mResults;
};

}  // namespace qarn
