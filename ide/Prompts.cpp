#include "ide/Prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace qarn {

QtPrompts::QtPrompts(QString DefaultTitle) : mDefaultTitle(std::move(DefaultTitle)) {}

namespace {

QMessageBox::StandardButtons ToButtons(MsgButtons Buttons)
{
    switch (Buttons) {
        case MsgButtons::OKCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::OK:
            break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToIcon(MsgIcon Icon)
{
    switch (Icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

MsgResult FromButton(int Button)
{
    switch (Button) {
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        default:
            return MsgResult::OK;
    }
}

// The Qt form of a filter list: "description (pattern)" entries. A description that already ends
// with its pattern in brackets ("Code Files (*.obj)") is taken as it is, not shown with the
// pattern twice.
QStringList NameFilters(const QStringList& Pairs)
{
    QStringList Filters;
    for (int i = 0; i + 1 < Pairs.size(); i += 2) {
        const QString Patterns = QString(Pairs[i + 1]).replace(';', ' ');
        const QString Bracketed = QStringLiteral("(") + Patterns + ')';
        Filters << (Pairs[i].trimmed().endsWith(Bracketed) ? Pairs[i].trimmed()
                                                           : Pairs[i] + ' ' + Bracketed);
    }
    return Filters;
}

// The desktop hands the activation back to a dialog's owner (the main window) when the dialog
// closes. The window the user asked from (the find window, the options dialog, the about box)
// gets it back instead, so that the next key goes on there and does not land in an editor. When
// the user asked from the owner itself, the desktop's own hand-back is left alone.
class ActiveWindowKeeper {
public:
    explicit ActiveWindowKeeper(const QWidget* Owner) : mWindow(QApplication::activeWindow())
    {
        if (Owner && mWindow == Owner->window()) mWindow = nullptr;
    }
    ~ActiveWindowKeeper()
    {
        if (mWindow && mWindow->isVisible() && !mWindow->isActiveWindow())
            mWindow->activateWindow();
    }
    ActiveWindowKeeper(const ActiveWindowKeeper&) = delete;
    ActiveWindowKeeper& operator=(const ActiveWindowKeeper&) = delete;

private:
    QPointer<QWidget> mWindow;
};

}  // namespace

MsgResult QtPrompts::MsgBox(const QString& Text, MsgButtons Buttons, MsgIcon Icon,
                            const QString& Title)
{
    const ActiveWindowKeeper Keeper(DialogOwner());
    QMessageBox Box(ToIcon(Icon), Title.isEmpty() ? mDefaultTitle : Title, Text, ToButtons(Buttons),
                    DialogOwner());
    return FromButton(Box.exec());
}

std::optional<QString> QtPrompts::InputBox(const QString& Prompt, const QString& Title,
                                           const QString& Default)
{
    const ActiveWindowKeeper Keeper(DialogOwner());
    bool Ok = false;
    QString Answer = QInputDialog::getText(DialogOwner(), Title.isEmpty() ? mDefaultTitle : Title,
                                           Prompt, QLineEdit::Normal, Default, &Ok);
    if (!Ok) return std::nullopt;
    return Answer;
}

FileDialogAnswer QtPrompts::FileDialog(const FileDialogSetup& Setup)
{
    const ActiveWindowKeeper Keeper(DialogOwner());
    QFileDialog Dialog(DialogOwner(), Setup.Title);
    Dialog.setAcceptMode(Setup.IsOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (Setup.IsOpen)
        Dialog.setFileMode(Setup.AllowMultiSelect ? QFileDialog::ExistingFiles
                                                  : QFileDialog::ExistingFile);
    else
        Dialog.setFileMode(QFileDialog::AnyFile);
    if (!Setup.OverwritePrompt) Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList Filters = NameFilters(Setup.FilterPairs);
    if (!Filters.isEmpty()) {
        Dialog.setNameFilters(Filters);
        const int Index =
            Setup.FilterIndex >= 1 && Setup.FilterIndex <= Filters.size() ? Setup.FilterIndex : 1;
        Dialog.selectNameFilter(Filters[Index - 1]);
    }
    if (!Setup.Directory.isEmpty()) Dialog.setDirectory(Setup.Directory);
    if (!Setup.FileName.isEmpty()) Dialog.selectFile(Setup.FileName);
    if (!Setup.DefaultExtension.isEmpty()) Dialog.setDefaultSuffix(Setup.DefaultExtension);
    FileDialogAnswer Answer;
    if (Dialog.exec() != QDialog::Accepted) return Answer;
    Answer.Files = Dialog.selectedFiles();
    Answer.Accepted = !Answer.Files.isEmpty();
    Answer.FilterIndex = static_cast<int>(Filters.indexOf(Dialog.selectedNameFilter())) + 1;
    if (Answer.FilterIndex < 1) Answer.FilterIndex = 1;
    return Answer;
}

std::optional<std::uint32_t> QtPrompts::ChooseColour(std::uint32_t Current,
                                                     std::array<std::uint32_t, 16>& Custom)
{
    const ActiveWindowKeeper Keeper(DialogOwner());
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, ColourFromSetting(Custom[static_cast<size_t>(i)]));
    const QColor Chosen = QColorDialog::getColor(ColourFromSetting(Current), DialogOwner());
    if (!Chosen.isValid()) return std::nullopt;
    for (int i = 0; i < 16; ++i)
        Custom[static_cast<size_t>(i)] = SettingFromColour(QColorDialog::customColor(i));
    return SettingFromColour(Chosen);
}

std::optional<QFont> QtPrompts::ChooseFont(const QFont& Initial)
{
    const ActiveWindowKeeper Keeper(DialogOwner());
    bool Ok = false;
    const QFont Chosen = QFontDialog::getFont(&Ok, Initial, DialogOwner());
    if (!Ok) return std::nullopt;
    return Chosen;
}

PrintDialogAnswer QtPrompts::PrintDialog(QPrinter& Printer, bool SelectionAvailable)
{
    const ActiveWindowKeeper Keeper(DialogOwner());
    QPrintDialog Dialog(&Printer, DialogOwner());
    Dialog.setOption(QAbstractPrintDialog::PrintSelection, SelectionAvailable);
    Dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (SelectionAvailable) Printer.setPrintRange(QPrinter::Selection);
    PrintDialogAnswer Answer;
    if (Dialog.exec() != QDialog::Accepted) return Answer;
    Answer.Accepted = true;
    Answer.Copies = Printer.copyCount();
    Answer.PrintSelection = Printer.printRange() == QPrinter::Selection;
    return Answer;
}

void QtPrompts::Beep()
{
    QApplication::beep();
}

QColor ColourFromSetting(std::uint32_t Value)
{
    if (Value >= 0x80000000u) {
        const QPalette Palette = QApplication::palette();
        switch (Value & 0xFFu) {
            case 5:
                return Palette.color(QPalette::Base);
            case 8:
                return Palette.color(QPalette::Text);
            case 15:
                return Palette.color(QPalette::Button);
            case 17:
                return Palette.color(QPalette::Disabled, QPalette::Text);
            case 18:
                return Palette.color(QPalette::ButtonText);
            default:
                return Palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(Value & 0xFFu), static_cast<int>((Value >> 8) & 0xFFu),
                  static_cast<int>((Value >> 16) & 0xFFu));
}

// Reverses the plain form of ColourFromSetting and drops alpha. The result is at most 0x00FFFFFF,
// so a system colour that passes through QColor comes back as a fixed colour.
std::uint32_t SettingFromColour(const QColor& Colour)
{
    return static_cast<std::uint32_t>(Colour.red()) |
           (static_cast<std::uint32_t>(Colour.green()) << 8) |
           (static_cast<std::uint32_t>(Colour.blue()) << 16);
}

}  // namespace qarn
