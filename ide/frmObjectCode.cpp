#include "ide/frmObjectCode.h"

#include "ide/IdeSettings.h"
#include "ide/Twips.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QTextCursor>
#include <QTimer>

namespace qarn {

namespace {
constexpr int kBatchLines = 256;
constexpr int kFlushDelayMs = 100;
constexpr int cfgObjectCodeLeft = 16;
constexpr int cfgObjectCodeTop = 17;
constexpr int cfgObjectCodeWidth = 18;
constexpr int cfgObjectCodeHeight = 19;
}  // namespace

frmObjectCode::frmObjectCode(IdeContext& Context, QWidget* Parent)
    : QMdiSubWindow(Parent), mContext(Context), mBox(new RichTextBox), mFlushTimer(new QTimer(this))
{
    mFlushTimer->setSingleShot(true);
    mFlushTimer->setInterval(kFlushDelayMs);
    connect(mFlushTimer, &QTimer::timeout, this, &frmObjectCode::FlushListing);
    setObjectName(QStringLiteral("frmObjectCode"));
    setWindowTitle(QStringLiteral("Human Readable Object Code"));
    mBox->setObjectName(QStringLiteral("rtfObjectCode"));
    mBox->setUndoRedoEnabled(false);  // the listing is the compiler's, not an edit to undo
    // The compiler's text is read and copied, never edited: Paste, Cut and typing belong to the
    // source editors, so their shortcuts reach the main window's commands from here too.
    mBox->setReadOnly(true);
    mBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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

void frmObjectCode::Show()
{
    show();
}

void frmObjectCode::AddCodeLine(const std::string& Text)
{
    mPending += QString::fromStdString(Text);
    mPending += u'\n';
    // Lines are added to the text box in batches: one insertion per line would make a long
    // listing take many times longer than its compile. The timer shows progress meanwhile.
    if (++mPendingLines >= kBatchLines)
        FlushListing();
    else if (!mFlushTimer->isActive())
        mFlushTimer->start();
}

void frmObjectCode::FlushListing()
{
    // Listing lines always go to the end, wherever the user has put the caret meanwhile.
    mFlushTimer->stop();
    if (mPending.isEmpty()) return;
    QTextCursor End(mBox->document());
    End.movePosition(QTextCursor::End);
    End.insertText(mPending);
    mPending.clear();
    mPendingLines = 0;
}

RichTextBox* frmObjectCode::rtfObjectCode()
{
    FlushListing();
    return mBox;
}

QString frmObjectCode::CopySelectedText()
{
    return rtfObjectCode()->SelText();
}

void frmObjectCode::SelectLineByAddresss(const QString& Address)
{
    FlushListing();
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
}

}  // namespace qarn
