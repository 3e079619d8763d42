#include "ide/frmObjectCode.h"

#include "ide/ChildWindowState.h"
#include "ide/IdeSettings.h"
#include "ide/Twips.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace qarn {

namespace {
constexpr int cfgObjectCodeLeft = 16;
constexpr int cfgObjectCodeTop = 17;
constexpr int cfgObjectCodeWidth = 18;
constexpr int cfgObjectCodeHeight = 19;
}  // namespace

frmObjectCode::frmObjectCode(IdeContext& Context, QWidget* Parent)
    : QMdiSubWindow(Parent), mContext(Context), mBox(new ListingView)
{
    setObjectName(QStringLiteral("frmObjectCode"));
    setWindowTitle(QStringLiteral("Human Readable Object Code"));
    // The compiler's text is read and copied, never edited: Paste, Cut and typing belong to the
    // source editors, so their shortcuts reach the main window's commands from here too.
    mBox->setObjectName(QStringLiteral("rtfObjectCode"));
    QFont Font(QStringLiteral("Courier New"));
    Font.setStyleHint(QFont::TypeWriter);
    mBox->setFont(Font);
    setWidget(mBox);
    if (auto* Area = qobject_cast<QMdiArea*>(Parent)) {
        setParent(nullptr);
        Area->addSubWindow(this);
    }
    FormLoad();
}

frmObjectCode::~frmObjectCode() = default;

void frmObjectCode::FormLoad()
{
    ISettings& S = mContext.Settings();
    SetFormColours(static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditTextColour)),
                   static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditPageColour)));
    PositionForm(ConfigDouble(S, cfgObjectCodeLeft), ConfigDouble(S, cfgObjectCodeTop),
                 ConfigDouble(S, cfgObjectCodeHeight), ConfigDouble(S, cfgObjectCodeWidth));
}

void frmObjectCode::Reopen()
{
    StoreRectangle();
    RestoreNewWindowState(*this);
    hide();
    setWindowTitle(QStringLiteral("Human Readable Object Code"));
    mBox->Clear();
    mBox->SetHideSelection(true);
    FormLoad();
}

void frmObjectCode::Show()
{
    show();
    // A window shown again is brought to the front and takes the focus as a new one does.
    if (auto* Area = mdiArea()) Area->setActiveSubWindow(this);
}

void frmObjectCode::AddCodeLine(const std::string& Text)
{
    if (!mClosed) mBox->AppendLine(Text);
}

bool frmObjectCode::TakeObjectLines(SharedObjectLines Lines)
{
    if (!mClosed) mBox->UseObjectLines(std::move(Lines));
    return true;
}

void frmObjectCode::ListObjectLine(std::size_t Index)
{
    if (!mClosed) mBox->AppendObjectLine(Index);
}

void frmObjectCode::FlushListing()
{
    mBox->Refresh();
}

QString frmObjectCode::CopySelectedText()
{
    return mBox->SelText();
}

void frmObjectCode::SelectLineByAddresss(const QString& Address)
{
    mBox->SetHideSelection(false);
    const int Hit = mBox->Find(u'[' + Address + u']');
    if (Hit < 0) return;
    mBox->SetSelStart(Hit);
    mBox->SetSelLength(mBox->LineEnd(Hit) - Hit);
    mBox->EnsureVisible(Hit);
}

void frmObjectCode::PositionForm(double NewLeft, double NewTop, double NewHeight, double NewWidth)
{
    setGeometry(TwipsToPixels(NewLeft), TwipsToPixels(NewTop), TwipsToPixels(NewWidth),
                TwipsToPixels(NewHeight));
    mPositioned = true;
}

void frmObjectCode::SetFormColours(std::uint32_t, std::uint32_t PageColour)
{
    mBox->SetBackColor(ColourFromSetting(PageColour));
}

void frmObjectCode::StoreRectangle()
{
    if (!mPositioned || isMinimized() || isMaximized()) return;
    StoreRectangleSettings(
        mContext.Settings(), geometry(),
        {cfgObjectCodeLeft, cfgObjectCodeTop, cfgObjectCodeHeight, cfgObjectCodeWidth});
}

void frmObjectCode::resizeEvent(QResizeEvent* Event)
{
    QMdiSubWindow::resizeEvent(Event);
    StoreRectangle();
}

void frmObjectCode::closeEvent(QCloseEvent* Event)
{
    // The object file is the compile's own business: closing the listing never touches it.
    emit FormClosing();
    StoreRectangle();
    QMdiSubWindow::closeEvent(Event);
    // A closed listing is never shown again: its lines go now, so the next compile's listing
    // can take their memory instead of adding its own to it.
    if (!Event->isAccepted()) return;
    mClosed = true;
    mBox->Clear();
}

}  // namespace qarn
