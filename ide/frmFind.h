// The find window: a small modeless window that collects the search text, the replacement and
// the options and raises FindText / ReplaceText; the main window runs the searches. Each press
// of Find or Replace puts the search text on the clipboard, so the next find window starts with it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qarn {

class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(QWidget* Owner = nullptr);

    // Puts the text into the search box (a change of the search text).
    void SetTextToFind(const QString& Text);

    // The handlers, callable from tests.
    void BtnFind_Click();
    void BtnReplace_Click();
    void CancelButton_Click();
    void TxtToFind_Change();
    void TxtToFind_GotFocus();

    // The options handed to the editor's search: 4 match case, plus 2 whole word.
    int SearchOptions() const;

    QLineEdit* TxtToFind() const { return mTxtToFind; }
    QLineEdit* txtToReplace() const { return mTxtToReplace; }
    QCheckBox* CheckMatchCase() const { return mMatchCase; }
    QCheckBox* CheckWholeWord() const { return mWholeWord; }
    QRadioButton* OptionOpenSource() const { return mOpenSource; }
    QRadioButton* OptionCurrent() const { return mCurrent; }
    QPushButton* BtnFind() const { return mBtnFind; }
    QPushButton* BtnReplace() const { return mBtnReplace; }

signals:
    void FindText(const QString& FindWhat, bool AllOpenSources, bool FindNext, int Options);
    void ReplaceText(const QString& FindWhat, const QString& ReplaceWith, bool AllOpenSources,
                     int Options);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void PutSearchTextOnClipboard();
    void AfterSearch();

    QLineEdit* mTxtToFind;
    QLineEdit* mTxtToReplace;
    QCheckBox* mMatchCase;
    QCheckBox* mWholeWord;
    QRadioButton* mOpenSource;
    QRadioButton* mCurrent;
    QPushButton* mBtnFind;
    QPushButton* mBtnReplace;
    bool mFindNext = false;
};

}  // namespace qarn
