// A prompts layer for offscreen tests: every message box, input box and dialog is recorded with
// its exact text and answered from queues the test fills (an empty queue answers Cancel / No /
// OK for plain message boxes).
#pragma once

#include "ide/Prompts.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace qarn::test {

struct RecordedPrompt {
    QString Kind;  // "MsgBox", "InputBox", "FileOpen", "FileSave", "Colour", "Font", "Print"
    QString Text;  // message or prompt text; for file dialogs the title
    MsgButtons Buttons = MsgButtons::OK;
    FileDialogSetup File;
    MsgIcon Icon = MsgIcon::None;
};

class RecordingPrompts : public IPrompts {
public:
    MsgResult MsgBox(const QString& Text, MsgButtons Buttons, MsgIcon Icon,
                     const QString& Title) override;
    std::optional<QString> InputBox(const QString& Prompt, const QString& Title,
                                    const QString& Default) override;
    FileDialogAnswer FileDialog(const FileDialogSetup& Setup) override;
    std::optional<std::uint32_t> ChooseColour(std::uint32_t Current,
                                              std::array<std::uint32_t, 16>& Custom) override;
    std::optional<QFont> ChooseFont(const QFont& Initial) override;
    PrintDialogAnswer PrintDialog(QPrinter& Printer, bool SelectionAvailable) override;
    void Beep() override { ++Beeps; }

    // Answers, taken in order.
    std::deque<MsgResult> MsgAnswers;
    std::deque<std::optional<QString>> InputAnswers;
    std::deque<QStringList> FileAnswers;  // an empty list cancels
    std::deque<std::optional<std::uint32_t>> ColourAnswers;
    std::deque<std::optional<QFont>> FontAnswers;
    struct PrintAnswer {
        QString PdfFile;  // "" cancels
        int Copies = 1;
        bool Selection = false;
    };
    std::deque<PrintAnswer> PrintAnswers;
    // Runs inside a message box, while it is "open" (for tests of re-entrant events).
    std::function<void(const QString&)> DuringMsgBox;

    std::vector<RecordedPrompt> Log;
    int Beeps = 0;

    // The texts of all message boxes so far, in order.
    QStringList Messages() const;
    void Clear() { Log.clear(); }
};

}  // namespace qarn::test
