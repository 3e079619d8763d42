// The object-code window: the human-readable listing of the last compile, one line per object
// line as the listing writer formats it, in a view that keeps a share of the compile's object
// lines and composes and draws the listing lines in sight.
// The compile fills it during its write stage; while debugging, the main window asks it to select
// the line of a code address.
#pragma once

#include "compiler/Interfaces.h"
#include "ide/ICopySource.h"
#include "ide/IdeContext.h"
#include "ide/ListingView.h"

#include <QMdiSubWindow>

#include <cstddef>
#include <cstdint>

namespace qarn {

class frmObjectCode : public QMdiSubWindow, public IObjectCodeWindow, public ICopySource {
    Q_OBJECT
public:
    // Places the window and takes its colours from the settings.
    explicit frmObjectCode(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmObjectCode() override;

    // Does what closing this window and making a new one in its place would do, for the next
    // compile: the rectangle is stored, then the window is hidden until the listing is written,
    // empty, normal, placed and coloured as a new one is.
    void Reopen();

    // IObjectCodeWindow
    void Show() override;
    void AddCodeLine(const std::string& Text) override;
    // Takes a share of the compile's object lines: the listing is composed from them when it is
    // shown.
    bool TakeObjectLines(SharedObjectLines Lines) override;
    void ListObjectLine(std::size_t Index) override;
    // Shows the listing lines received so far at once (they are shown every few moments while
    // the listing is written).
    void FlushListing();

    QString CopySelectedText() override;
    // Selects the rest of the listing line that starts with "[" Address "]" (any case); nothing
    // happens when the listing has no such line.
    void SelectLineByAddresss(const QString& Address);
    // Rectangle in twips.
    void PositionForm(double NewLeft, double NewTop, double NewHeight, double NewWidth);
    void SetFormColours(std::uint32_t TextColour, std::uint32_t PageColour);

    // The text view, holding every listing line received so far.
    ListingView* rtfObjectCode() { return mBox; }

signals:
    // Raised first thing when the window closes (it is hidden, not yet deleted).
    void FormClosing();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // The opening steps: colours and rectangle.
    void FormLoad();
    void StoreRectangle();

    IdeContext& mContext;
    ListingView* mBox;
    bool mPositioned = false;
    bool mClosed = false;  // lines that still arrive after closing are dropped
};

}  // namespace qarn
