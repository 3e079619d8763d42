// The prompts layer: every message box, input box and common dialog of the environment goes
// through one IPrompts object, so the program shows real dialogs while offscreen tests answer them
// and read their exact texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class QPrinter;

namespace qarn {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgResult { OK, Cancel, Yes, No };

// One file-open or file-save dialog as the common dialog wrapper asks for it.
struct FileDialogSetup {
    bool IsOpen = true;
    QString Title;
    QStringList FilterPairs;   // description, pattern, description, pattern, ...
    int FilterIndex = 1;       // 1-based pair shown first
    QString Directory;         // folder the dialog opens in
    QString FileName;          // name (or path) shown at first
    QString DefaultExtension;  // without "."
    bool AllowMultiSelect = false;
    bool OverwritePrompt = false;
    bool PathMustExist = false;
    bool FileMustExist = false;
};

// What a file dialog hands back: the chosen files with their folders, or nothing.
struct FileDialogAnswer {
    bool Accepted = false;
    QStringList Files;
    int FilterIndex = 1;
};

// What the print dialog set up on the printer it was given.
struct PrintDialogAnswer {
    bool Accepted = false;
    int Copies = 1;
    bool PrintSelection = false;
};

class IPrompts {
public:
    virtual ~IPrompts() = default;
    // A modal message box; an empty title means the program's default title.
    virtual MsgResult MsgBox(const QString& Text, MsgButtons Buttons = MsgButtons::OK,
                             MsgIcon Icon = MsgIcon::None, const QString& Title = {}) = 0;
    // A modal input box; nothing when cancelled.
    virtual std::optional<QString> InputBox(const QString& Prompt, const QString& Title,
                                            const QString& Default) = 0;
    virtual FileDialogAnswer FileDialog(const FileDialogSetup& Setup) = 0;
    // The colour dialog (0x00BBGGRR values); nothing when cancelled. Custom colours are kept by
    // the caller and updated in place when the user chose.
    virtual std::optional<std::uint32_t> ChooseColour(std::uint32_t Current,
                                                      std::array<std::uint32_t, 16>& Custom) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& Initial) = 0;
    // The print dialog on the given printer; SelectionAvailable offers "print the selection".
    virtual PrintDialogAnswer PrintDialog(QPrinter& Printer, bool SelectionAvailable) = 0;
    // The system beep.
    virtual void Beep() = 0;
};

// The real dialogs of the desktop. They are owned by the window set with SetDialogOwner (the main
// window, which lives as long as the program) or by no window: never by whatever window happens
// to be active, which may be deleted while the dialog runs (the splash closes on its timer).
class QtPrompts : public IPrompts {
public:
    explicit QtPrompts(QString DefaultTitle = QStringLiteral("QarnCompiler"));
    void SetDialogOwner(QWidget* Owner) { mOwner = Owner; }
    QWidget* DialogOwner() const { return mOwner.data(); }
    MsgResult MsgBox(const QString& Text, MsgButtons Buttons, MsgIcon Icon,
                     const QString& Title) override;
    std::optional<QString> InputBox(const QString& Prompt, const QString& Title,
                                    const QString& Default) override;
    FileDialogAnswer FileDialog(const FileDialogSetup& Setup) override;
    std::optional<std::uint32_t> ChooseColour(std::uint32_t Current,
                                              std::array<std::uint32_t, 16>& Custom) override;
    std::optional<QFont> ChooseFont(const QFont& Initial) override;
    PrintDialogAnswer PrintDialog(QPrinter& Printer, bool SelectionAvailable) override;
    void Beep() override;

private:
    QString mDefaultTitle;
    QPointer<QWidget> mOwner;
};

// Colour values of the settings (0x00BBGGRR; 0x80000000 and up name a system colour).
QColor ColourFromSetting(std::uint32_t Value);
std::uint32_t SettingFromColour(const QColor& Colour);

}  // namespace qarn
