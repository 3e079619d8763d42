/*
 * Builds the records a new settings file starts with, pairing each setting number with a typed
 * default and completing the path defaults with the program's folder. colConfig::SetDefaults adds
 * the records one by one and then saves, so the table's order becomes the order of the store and
 * of the file.
 */
#include "ide/settings/ConfigSetting.h"

namespace qarn {

namespace {

// Adds a slash only where Folder does not end in one. An empty Name yields the folder with its
// trailing slash ("/opt/q" gives "/opt/q/"), and an empty Folder yields a path at the root.
std::string Join(const std::string& Folder, const std::string& Name)
{
    if (!Folder.empty() && Folder.back() == '/') return Folder + Name;
    return Folder + "/" + Name;
}

}  // namespace

std::vector<clsConfigValue> DefaultSettings(const std::string& ProgramFolder)
{
    // The type given to Variant decides how the file holds the value: 9.75 is a floating number,
    // "COM1" quoted text.
    const std::pair<int, Variant> table[] = {
        {cfgCommPort, Variant("COM1")},
        {cfgLoadLast, Variant(0)},
        {cfgLastSourcePath, Variant("")},
        {cfgLastSourceFile, Variant("")},
        {cfgShowObjectCode, Variant(1)},
        {cfgEditTextColour, Variant(ColourSetting(0x80000008u))},
        {cfgTerminalTextColour, Variant(ColourSetting(0x0000C000u))},
        {cfgTerminalBackColour, Variant(ColourSetting(0x00404040u))},
        {cfgEditPageColour, Variant(ColourSetting(0x80000005u))},
        {cfgInstructionFile, Variant(Join(ProgramFolder, "QarnCompiler.cfg"))},
        {cfgSourceDirectory, Variant(Join(ProgramFolder, ""))},
        {cfgObjectDirectory, Variant(Join(ProgramFolder, ""))},
        {cfgSourceLeft, Variant(0)},
        {cfgSourceTop, Variant(0)},
        {cfgSourceHeight, Variant(6000)},
        {cfgSourceWidth, Variant(6300)},
        {cfgObjectCodeLeft, Variant(6300)},
        {cfgObjectCodeTop, Variant(0)},
        {cfgObjectCodeWidth, Variant(6300)},
        {cfgObjectCodeHeight, Variant(6000)},
        {cfgOutputLeft, Variant(0)},
        {cfgOutputTop, Variant(6000)},
        {cfgOutputWidth, Variant(12600)},
        {cfgOutputHeight, Variant(3000)},
        {cfgTerminalLeft, Variant(2000)},
        {cfgTerminalTop, Variant(1000)},
        {cfgTerminalHeight, Variant(7000)},
        {cfgTerminalWidth, Variant(10000)},
        {cfgSkipSaveWarning, Variant(0)},
        {cfgBandLayout, Variant(0)},
        {cfgHelpFile, Variant(Join(ProgramFolder, "QarnCodeHelp.htm"))},
        {cfgVelmoraSite, Variant(kMakerSite)},
        {cfgSourceSite, Variant(std::string(kMakerSite) + "/forums/index.php")},
        {cfgFontName, Variant("Courier New")},
        {cfgFontSize, Variant(9.75)},
        {cfgColourSource, Variant(-1)},
    };
    std::vector<clsConfigValue> records;
    // The empty sub-key makes the record's key the bare number, which is what colConfig::Item
    // looks up.
    for (const auto& [number, value] : table) records.push_back({number, "", value});
    return records;
}

}  // namespace qarn
