// The services every window of the environment reaches: settings, prompts, the compiler core
// and the keyword colouring. One context serves the program; a test builds its own.
#pragma once

#include "ide/IdeCore.h"
#include "ide/Prompts.h"
#include "ide/TextFormatting.h"

#include <QString>

namespace qarn {

struct IdeContext {
    IIdeCore& Core;
    IPrompts& Prompts;
    TextFormatting& Formatting;
    QString ProgramDir;  // the folder that holds the program file, without a trailing "/"

    ISettings& Settings() const { return Core.Settings(); }
};

// Folder and file name joined with one "/" between them.
QString JoinPath(const QString& Folder, const QString& FileName);
// Whether two paths name the same file: by their real paths when both exist, else by their
// cleaned text.
bool SameFile(const QString& A, const QString& B);

}  // namespace qarn
