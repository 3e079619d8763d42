// The settings table: every setting number with its meaning, and the default records a new
// settings file is written with. Colours are 32-bit values 0x00BBGGRR held as signed numbers, so
// the system colours (0x80000000 and up) read back as negative numbers.
#pragma once

#include <string>
#include <vector>

#include "compiler/Interfaces.h"
#include "ide/settings/clsConfigValue.h"

namespace qarn {

// Settings 4 (cfgShowObjectCode), 9 (cfgInstructionFile) and 10 (cfgSourceDirectory) are
// named in compiler/Interfaces.h, as the compiler core reads them.
enum ConfigSetting : int {
    cfgCommPort = 0,
    cfgLoadLast = 1,
    cfgLastSourcePath = 2,
    cfgLastSourceFile = 3,
    cfgEditTextColour = 5,
    cfgTerminalTextColour = 6,
    cfgTerminalBackColour = 7,
    cfgEditPageColour = 8,
    cfgObjectDirectory = 11,
    cfgSourceLeft = 12,
    cfgSourceTop = 13,
    cfgSourceHeight = 14,
    cfgSourceWidth = 15,
    cfgObjectCodeLeft = 16,
    cfgObjectCodeTop = 17,
    cfgObjectCodeWidth = 18,
    cfgObjectCodeHeight = 19,
    cfgOutputLeft = 20,
    cfgOutputTop = 21,
    cfgOutputWidth = 22,
    cfgOutputHeight = 23,
    cfgTerminalLeft = 24,
    cfgTerminalTop = 25,
    cfgTerminalHeight = 26,
    cfgTerminalWidth = 27,
    cfgSkipSaveWarning = 28,
    cfgBandLayout = 29,
    cfgHelpFile = 30,
    cfgVelmoraSite = 31,
    cfgSourceSite = 33,
    cfgFontName = 34,
    cfgFontSize = 35,
    cfgColourSource = 36,
};

// A 32-bit colour as the settings hold it (0x80000008 becomes -2147483640).
constexpr long long ColourSetting(unsigned int Colour)
{
    return static_cast<int>(Colour);
}

// The maker's web site, a host name without scheme or path.
inline constexpr char kMakerSite[] = "www.velmora.com";

// The default records in table order (0 to 31, then 33 to 36). ProgramFolder is the program's
// folder; it is joined with "/".
std::vector<clsConfigValue> DefaultSettings(const std::string& ProgramFolder);

}  // namespace qarn
