#include "ide/frmCalc.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace qarn {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A decimal number: optional sign, digits with an optional fraction, optional exponent.
const QRegularExpression& DecimalPattern()
{
    static const QRegularExpression Pattern(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    return Pattern;
}

QString WithoutBlanks(const QString& Text)
{
    QString Result = Text;
    Result.remove(u' ');
    return Result;
}

// The longest leading decimal number of the text (blanks ignored); 0 when there is none.
double DecimalReading(const QString& Text)
{
    const auto Match = DecimalPattern().match(WithoutBlanks(Text));
    return Match.hasMatch() ? Match.captured(0).toDouble() : 0.0;
}

// The leading hexadecimal digits (blanks ignored) as an unsigned value of their width: up to
// four digits a 16-bit value, five to eight a 32-bit one. Nothing when there are more digits.
std::optional<std::uint32_t> HexReading(const QString& Text)
{
    const QString Digits = WithoutBlanks(Text);
    std::uint32_t Value = 0;
    int Count = 0;
    for (const QChar C : Digits) {
        const int Digit = QStringLiteral("0123456789ABCDEF").indexOf(C.toUpper());
        if (Digit < 0) break;
        if (++Count > 8) return std::nullopt;
        Value = Value * 16 + static_cast<std::uint32_t>(Digit);
    }
    return Value;
}

// All of the text (surrounding blanks allowed) as a whole 32-bit number, halves to even.
std::optional<std::int32_t> WholeNumberReading(const QString& Text)
{
    const QString Trimmed = Text.trimmed();
    const auto Match = DecimalPattern().match(Trimmed);
    if (!Match.hasMatch() || Match.capturedLength(0) != Trimmed.size()) return std::nullopt;
    const double Rounded = std::nearbyint(Trimmed.toDouble());
    if (!(Rounded >= std::numeric_limits<std::int32_t>::min() &&
          Rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(Rounded);
}

}  // namespace

QString frmCalc::Convert(const QString& Text)
{
    QString Result = QStringLiteral("Converting: ") + Text + kCrLf;
    const std::optional<std::uint32_t> Hex = HexReading(Text);
    if (DecimalReading(Text) == 0.0 && Hex == std::uint32_t{0}) {
        return Text.isEmpty() ? QStringLiteral("Zero is Zero in all bases")
                              : QStringLiteral("Sorry - can't convert") + Text;
    }
    if (const auto Whole = WholeNumberReading(Text); Whole && *Whole != 0) {
        if (*Whole >= 10000)
            Result += QStringLiteral(" Number too Big for Hex") + kCrLf;
        else
            Result += QStringLiteral("Dec to Hex: ") +
                      QString::number(static_cast<std::uint32_t>(*Whole), 16).toUpper() + kCrLf;
    }
    // The digits are shown as the unsigned number they write, whatever their top bit.
    if (!Hex)
        Result += QStringLiteral("Hex to Dec: Number too Big");
    else if (*Hex != 0)
        Result += QStringLiteral("Hex to Dec: ") + QString::number(*Hex);
    return Result;
}

frmCalc::frmCalc(QWidget* Parent)
    : QMdiSubWindow(Parent),
      mNumber(new QLineEdit),
      mGo(new QPushButton(QStringLiteral("GO"))),
      mLabel(new QLabel)
{
    setObjectName(QStringLiteral("frmCalc"));
    setWindowTitle(QStringLiteral("Conversion Calculator"));
    mNumber->setObjectName(QStringLiteral("txtNumber"));
    mGo->setObjectName(QStringLiteral("cmdGo"));
    mLabel->setObjectName(QStringLiteral("lblResults"));
    mLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLabel->setMinimumHeight(70);
    SetResults(QStringLiteral("Type the number you wish to convert"));
    auto* Body = new QWidget;
    auto* Row = new QHBoxLayout;
    Row->addWidget(mNumber, 1);
    Row->addWidget(mGo);
    auto* Layout = new QVBoxLayout(Body);
    Layout->addLayout(Row);
    Layout->addWidget(mLabel, 1);
    setWidget(Body);
    connect(mGo, &QPushButton::clicked, this, &frmCalc::cmdGo_Click);
    connect(mNumber, &QLineEdit::textChanged, this, &frmCalc::txtNumber_Change);
    mNumber->installEventFilter(this);
    if (auto* Area = qobject_cast<QMdiArea*>(Parent)) {
        setParent(nullptr);
        Area->addSubWindow(this);
    }
    resize(320, 170);
}

void frmCalc::SetResults(const QString& Text)
{
    mResults = Text;
    QString Shown = Text;
    mLabel->setText(Shown.replace(kCrLf, QStringLiteral("\n")));
}

void frmCalc::cmdGo_Click()
{
    SetResults(Convert(mNumber->text()));
    mNumber->clear();
    mNumber->setFocus();
}

void frmCalc::txtNumber_Change()
{
    const QString Upper = mNumber->text().toUpper();
    if (Upper != mNumber->text()) mNumber->setText(Upper);  // raises the change once more
    mNumber->setCursorPosition(static_cast<int>(mNumber->text().size()));
}

bool frmCalc::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == mNumber && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            cmdGo_Click();
            mNumber->insert(QStringLiteral(" "));  // the Enter key reaches the box as a blank
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(Watched, Event);
}

void frmCalc::closeEvent(QCloseEvent* Event)
{
    emit FormClosing();
    Event->ignore();
    hide();  // the main window shows the same calculator again
}

}  // namespace qarn
