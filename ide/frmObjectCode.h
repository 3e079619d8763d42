// The object-code window: the human-readable listing of the last compile, one line per object
// line as the listing writer formats it. The compile fills it during its write stage; while
// debugging, the main window asks it to select the line of a code address.
#pragma once

#include "compiler/Interfaces.h"
#include "ide/ICopySource.h"
#include "ide/IdeContext.h"
#include "ide/RichTextBox.h"

#include <QMdiSubWindow>

#include <cstdint>

class QTimer;

namespace qarn {

class frmObjectCode : public QMdiSubWindow, public IObjectCodeWindow, public ICopySource {
    Q_OBJECT
public:
    // Places the window and takes its colours from the settings.
    explicit frmObjectCode(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmObjectCode() override;

    // IObjectCodeWindow
    void Show() override;
    void AddCodeLine(const std::string& Text) override;
    // Puts the listing lines received so far into the text box (they are added in batches).
    void FlushListing();

    QString CopySelectedText() override;
    // Selects the rest of the listing line that starts with "[" Address "]" (any case); nothing
    // happens when the listing has no such line.
    void SelectLineByAddresss(const QString& Address);
    // Rectangle in twips.
    void PositionForm(double NewLeft, double NewTop, double NewHeight, double NewWidth);
    void SetFormColours(std::uint32_t TextColour, std::uint32_t PageColour);

    // The text box, holding every listing line received so far.
    RichTextBox* rtfObjectCode();

signals:
    // Raised first thing when the window closes (it is hidden, not yet deleted).
    void FormClosing();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void StoreRectangle();

    IdeContext& mContext;
    RichTextBox* mBox;
    QTimer* mFlushTimer;
    bool mPositioned = false;
    QString mPending;
    int mPendingLines = 0;
};

}  // namespace qarn
