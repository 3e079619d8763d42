#include "ide/frmObjectCode.h"

#include "ide/IdeSettings.h"
#include "ide/Twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTextCursor>

namespace qarn {

namespace {
constexpr int cfgObjectCodeLeft = 16;
constexpr int cfgObjectCodeTop = 17;
constexpr int cfgObjectCodeWidth = 18;
constexpr int cfgObjectCodeHeight = 19;
}  // namespace

frmObjectCode::frmObjectCode(IdeContext& Context, QWidget* Parent)
    : QMdiSubWindow(Parent), mContext(Context), mBox(new RichTextBox)
{
    setObjectName(QStringLiteral("frmObjectCode"));
    setWindowTitle(QStringLiteral("Human Readable Object Code"));
    mBox->setObjectName(QStringLiteral("rtfObjectCode"));
    QFont Font(QStringLiteral("Courier New"));
    Font.setStyleHint(QFont::TypeWriter);
    mBox->setFont(Font);
    setWidget(mBox);
    if (auto* Area = qobject_cast<QMdiArea*>(Parent)) {
        setParent(nullptr);
        Area->addSubWindow(this);
    }
    ISettings& S = mContext.Settings();
    SetFormColours(static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditTextColour)),
                   static_cast<std::uint32_t>(ConfigLong(S, ide::cfgEditPageColour)));
    PositionForm(ConfigDouble(S, cfgObjectCodeLeft), ConfigDouble(S, cfgObjectCodeTop),
                 ConfigDouble(S, cfgObjectCodeHeight), ConfigDouble(S, cfgObjectCodeWidth));
}

frmObjectCode::~frmObjectCode() = default;

void frmObjectCode::Show() { show(); }

void frmObjectCode::AddCodeLine(const std::string& Text)
{
    // Listing lines always go to the end, wherever the user has put the caret meanwhile.
    QTextCursor End(mBox->document());
    End.movePosition(QTextCursor::End);
    End.insertText(QString::fromStdString(Text) + u'\n');
}

QString frmObjectCode::CopySelectedText() { return mBox->SelText(); }

void frmObjectCode::SelectLineByAddresss(const QString& Address)
{
    mBox->SetHideSelection(false);
    const int Hit = mBox->Find(u'[' + Address + u']', 0, -1, 0);
    if (Hit < 0) return;
    mBox->SetSelStart(Hit);
    mBox->SpanForwardUntil(QStringLiteral("\r"));
    mBox->ensureCursorVisible();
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
    ISettings& S = mContext.Settings();
    const QRect R = geometry();
    S.SetConfig(Variant(PixelsToTwips(R.x())), cfgObjectCodeLeft);
    S.SetConfig(Variant(PixelsToTwips(R.y())), cfgObjectCodeTop);
    S.SetConfig(Variant(PixelsToTwips(R.height())), cfgObjectCodeHeight);
    S.SetConfig(Variant(PixelsToTwips(R.width())), cfgObjectCodeWidth);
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
}

}  // namespace qarn
