// A host whose message boxes are recorded and whose file dialogs answer from a script: each
// ShowOpen takes the next scripted answer (a path, or nothing for Cancel); with the script used
// up every dialog is cancelled. An optional hook runs on each Yield, so a test can act while a
// stage gives the message loop a turn.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compiler/Interfaces.h"

namespace qarn::test {

class ScriptedHost : public IHost {
public:
    void MsgBox(const std::string& Text) override { Boxes.push_back(Text); }
    std::optional<std::string> ShowOpen(const FileDialogRequest& Request) override
    {
        Dialogs.push_back(Request);
        if (DialogAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = DialogAnswers.front();
        DialogAnswers.pop_front();
        return answer;
    }
    void Beep() override { ++BeepCount; }
    void Yield() override
    {
        ++YieldCount;
        if (OnYield) OnYield();
    }

    // Queues the answer of the next file dialog (nothing: Cancel).
    void AnswerDialog(std::optional<std::string> Path) { DialogAnswers.push_back(std::move(Path)); }

    std::vector<std::string> Boxes;
    std::vector<FileDialogRequest> Dialogs;
    std::deque<std::optional<std::string>> DialogAnswers;
    int BeepCount = 0;
    long long YieldCount = 0;
    std::function<void()> OnYield;
};

}  // namespace qarn::test
