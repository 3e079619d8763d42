// Creates the program's settings store (the settings file "QarnCompiler.dfv" in the program
// folder, loaded or written with its defaults) and writes it on demand.
#pragma once

#include "compiler/Interfaces.h"

#include <QString>

#include <memory>

namespace qarn {

std::unique_ptr<ISettings> MakeSettingsStore(const QString& ProgramDir, IHost& Host);
void SaveSettingsStore(ISettings& Store);

}  // namespace qarn
