/*
 * Keeps colConfig hidden behind ISettings; saving works by casting back, and a store of another
 * type is left alone.
 */
#include "ide/SettingsStoreAdapter.h"

#include "ide/settings/colConfig.h"

namespace qarn {

std::unique_ptr<ISettings> MakeSettingsStore(const QString& ProgramDir, IHost& Host)
{
    return std::make_unique<colConfig>(ProgramDir.toStdString(), &Host);
}

void SaveSettingsStore(ISettings& Store)
{
    if (auto* Config = dynamic_cast<colConfig*>(&Store)) Config->SaveConfig();
}

}  // namespace qarn
