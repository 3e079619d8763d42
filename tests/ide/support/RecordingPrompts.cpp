/*
 * Every call is logged before its queue is looked at, so even a prompt the test did not expect
 * leaves a trace in Log. Each kind of prompt has a queue of its own and uses up the front entry,
 * so the order of answers matters only among prompts of one kind. With an empty queue the call
 * returns at once with a fallback, so no call waits for a user.
 */
#include "support/RecordingPrompts.h"

namespace qarn::test {

MsgResult RecordingPrompts::MsgBox(const QString& Text, MsgButtons Buttons, MsgIcon Icon,
                                   const QString&)
{
    Log.push_back({QStringLiteral("MsgBox"), Text, Buttons, {}, Icon});
    // The hook runs after the entry is logged but before an answer is taken. It can therefore
    // still queue the answer for this very box, and a box opened from inside it takes the front
    // answer first.
    if (DuringMsgBox) DuringMsgBox(Text);
    if (!MsgAnswers.empty()) {
        const MsgResult R = MsgAnswers.front();
        MsgAnswers.pop_front();
        return R;
    }
    switch (Buttons) {
        case MsgButtons::YesNo:
            return MsgResult::No;
        case MsgButtons::OK:
            return MsgResult::OK;
        default:
            return MsgResult::Cancel;
    }
}

std::optional<QString> RecordingPrompts::InputBox(const QString& Prompt, const QString&,
                                                  const QString& Default)
{
    RecordedPrompt P{QStringLiteral("InputBox"), Prompt, MsgButtons::OKCancel, {}};
    // RecordedPrompt has no field for a default text, so File.FileName carries it for tests to
    // check.
    P.File.FileName = Default;
    Log.push_back(P);
    if (InputAnswers.empty()) return std::nullopt;
    // A queued nullopt cancels, while a queued empty string is a real answer and comes back as an
    // empty text.
    const bool Answered = InputAnswers.front().has_value();
    const QString Text = Answered ? *InputAnswers.front() : QString();
    InputAnswers.pop_front();
    if (!Answered) return std::nullopt;
    return Text;
}

FileDialogAnswer RecordingPrompts::FileDialog(const FileDialogSetup& Setup)
{
    Log.push_back({Setup.IsOpen ? QStringLiteral("FileOpen") : QStringLiteral("FileSave"),
                   Setup.Title, MsgButtons::OKCancel, Setup});
    FileDialogAnswer Answer;
    if (FileAnswers.empty()) return Answer;
    Answer.Files = FileAnswers.front();
    FileAnswers.pop_front();
    Answer.Accepted = !Answer.Files.isEmpty();
    Answer.FilterIndex = Setup.FilterIndex;
    return Answer;
}

std::optional<std::uint32_t> RecordingPrompts::ChooseColour(std::uint32_t,
                                                            std::array<std::uint32_t, 16>& Custom)
{
    Log.push_back({QStringLiteral("Colour"), {}, MsgButtons::OKCancel, {}});
    if (ColourAnswers.empty()) return std::nullopt;
    auto R = ColourAnswers.front();
    ColourAnswers.pop_front();
    // Only a chosen colour reaches the caller's custom slots; a queued nullopt is used up and
    // leaves them as they were.
    if (R) Custom[0] = *R;
    return R;
}

std::optional<QFont> RecordingPrompts::ChooseFont(const QFont&)
{
    Log.push_back({QStringLiteral("Font"), {}, MsgButtons::OKCancel, {}});
    if (FontAnswers.empty()) return std::nullopt;
    auto R = FontAnswers.front();
    FontAnswers.pop_front();
    return R;
}

PrintDialogAnswer RecordingPrompts::PrintDialog(QPrinter& Printer, bool SelectionAvailable)
{
    RecordedPrompt P{QStringLiteral("Print"), {}, MsgButtons::OKCancel, {}};
    P.File.AllowMultiSelect = SelectionAvailable;  // records whether a selection was offered
    Log.push_back(P);
    PrintDialogAnswer Answer;
    // An entry without a file name is a planned cancel. It must still be removed, or it would
    // cancel the next print dialog too.
    if (PrintAnswers.empty() || PrintAnswers.front().PdfFile.isEmpty()) {
        if (!PrintAnswers.empty()) PrintAnswers.pop_front();
        return Answer;
    }
    const PrintAnswer A = PrintAnswers.front();
    PrintAnswers.pop_front();
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(A.PdfFile);
    Answer.Accepted = true;
    Answer.Copies = A.Copies;
    // A queued wish for the selection counts only when the caller offered one.
    Answer.PrintSelection = A.Selection && SelectionAvailable;
    return Answer;
}

QStringList RecordingPrompts::Messages() const
{
    QStringList Texts;
    for (const RecordedPrompt& P : Log)
        if (P.Kind == QStringLiteral("MsgBox")) Texts << P.Text;
    return Texts;
}

}  // namespace qarn::test
