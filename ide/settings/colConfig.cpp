/*
 * Holds the settings as keyed records in memory and keeps them in a text file with one line per
 * record: number, quoted sub-key, value. Construction picks the load and save paths, reads the
 * file and fills gaps from the defaults. Later changes touch memory only, until SaveConfig or the
 * destructor writes the whole table. The flag mUnreadable links the two ends: it is set when an
 * existing file cannot be opened, and it holds back the destructor's save until an explicit save
 * succeeds.
 */
#include "ide/settings/colConfig.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "compiler/AtomicFileWriter.h"
#include "compiler/DelimitedReader.h"
#include "compiler/FunctionsV2.h"
#include "ide/settings/ConfigSetting.h"

namespace qarn {

namespace fs = std::filesystem;

namespace {

std::string JoinPath(const std::string& Folder, const std::string& Name)
{
    return (fs::path(Folder) / Name).string();
}

// Whether the current user may create files in Folder.
bool FolderWritable(const std::string& Folder)
{
    if (Folder.empty() || !fs::is_directory(Folder)) return false;
    // Creating a file in a folder needs both write and search permission on it, hence the two
    // flags.
    return ::access(Folder.c_str(), W_OK | X_OK) == 0;
}

// Inner quotes are doubled, so a"b is written as "a""b". A CR LF pair inside the text becomes two
// spaces.
std::string Quote(std::string_view Text)
{
    std::string out = "\"";
    for (char c : Text) {
        if (c == '"')
            out += "\"\"";
        else if (c == '\r' || c == '\n')
            out += ' ';  // a record is one line
        else
            out += c;
    }
    return out + "\"";
}

// The written form carries the type, which ParseValue reads back: an empty value leaves the field
// blank, while empty text is written as a pair of quotes. Text comes last because it is what
// remains after the other tests.
std::string FormatValue(const Variant& Value)
{
    if (Value.IsEmpty()) return "";
    if (Value.IsBool()) return Value.GetBool() ? "#TRUE#" : "#FALSE#";
    if (Value.IsInteger()) return std::to_string(Value.GetInteger());
    if (Value.IsDouble()) return FormatDouble(Value.GetDouble());
    return Quote(Value.GetText());
}

bool IsWholeNumberText(const std::string& Text)
{
    std::size_t i = (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) ? 1 : 0;
    // A sign with no digit after it is not a number.
    if (i >= Text.size()) return false;
    for (; i < Text.size(); ++i)
        if (Text[i] < '0' || Text[i] > '9') return false;
    return true;
}

// An unquoted value field: nothing, a truth value, a number, or (anything else) text.
Variant ParseValue(const DelimitedField& Field)
{
    // Quoting decides before the content is looked at, so a quoted "12" or "#TRUE#" stays text.
    if (Field.Quoted) return Variant(Field.Text);
    const std::string& t = Field.Text;
    if (t.empty()) return Variant();
    if (EqualsNoCase(t, "#TRUE#")) return Variant(true);
    if (EqualsNoCase(t, "#FALSE#")) return Variant(false);
    if (IsWholeNumberText(t)) {
        long long n = 0;
        // from_chars accepts a leading minus but no plus, so the plus is stepped over.
        const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, t.data() + t.size(), n);
        // Digits too large for long long, such as 99999999999999999999, fail here and go on to the
        // floating-point attempt below.
        if (ec == std::errc() && end == t.data() + t.size()) return Variant(n);
    }
    double d = 0;
    if (TryParseNumber(t, d)) return Variant(d);
    return Variant(t);
}

}  // namespace

colConfig::colConfig(const std::string& ProgramFolder, IHost* Host)
    : colConfig(ProgramFolder, DefaultUserConfigFolder(), Host)
{}

colConfig::colConfig(const std::string& ProgramFolder, const std::string& UserConfigFolder,
                     IHost* Host)
    : mProgramFolder(ProgramFolder), mHost(Host)
{
    // The paths must come first: LoadConfig reads mLoadPath, and when no file exists it saves the
    // defaults to mSavePath at once.
    ChoosePaths(ProgramFolder, UserConfigFolder);
    LoadConfig();
}

colConfig::~colConfig()
{
    // After a failed open, memory holds defaults instead of the user's settings, and saving them
    // would overwrite the file that could not be read.
    if (mUnreadable) return;
    try {
        SaveConfig();
    } catch (...) {
        // Releasing the store must never throw.
    }
}

// A variable that is set but empty counts as unset. With neither variable available the result is
// "", which makes ChoosePaths stay with the program folder.
std::string colConfig::DefaultUserConfigFolder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return JoinPath(xdg, "QarnCompiler");
    if (const char* home = std::getenv("HOME"); home && *home)
        return JoinPath(JoinPath(home, ".config"), "QarnCompiler");
    return "";
}

void colConfig::ChoosePaths(const std::string& ProgramFolder, const std::string& UserConfigFolder)
{
    const std::string programFile = JoinPath(ProgramFolder, kSettingsFileName);
    if (FolderWritable(ProgramFolder) || UserConfigFolder.empty()) {
        mLoadPath = mSavePath = programFile;
        return;
    }
    mSavePath = JoinPath(UserConfigFolder, kSettingsFileName);
    std::error_code ec;
    // While the user has no settings file, the one in the program folder is read but the user's is
    // written, so the next start finds the user's own. If neither exists, the path names a missing
    // file and LoadConfig creates the defaults.
    mLoadPath =
        (!fs::exists(mSavePath, ec) && fs::exists(programFile, ec)) ? programFile : mSavePath;
}

void colConfig::ShowBox(const std::string& Text) const
{
    if (mHost) mHost->MsgBox(Text);
}

// --- Records ---

Variant colConfig::Item(int Index) const
{
    // The bare number is the key of a record whose sub-key is empty. A missing record gives an
    // empty value, not an error.
    const clsConfigValue* rec = mRecords.Find(std::to_string(Index));
    return rec ? rec->Value : Variant();
}

void colConfig::AddOrUpdate(const Variant& NewValue, int ConfigType, const std::string& SubClass)
{
    // ParseRecord enforces the same range, so a number stored here is not rejected when the file
    // is read again.
    if (ConfigType < -32768 || ConfigType > 32767) return;  // not a setting number
    clsConfigValue record{ConfigType, SubClass, NewValue};
    if (clsConfigValue* existing = mRecords.Find(record.Key())) {
        existing->Value = NewValue;
        return;
    }
    mRecords.Add(record.Key(), record);
}

const clsConfigValue* colConfig::Search(int ConfigType, const std::string& SubClass) const
{
    // A linear scan, because the sub-key is compared without regard to case.
    for (const clsConfigValue& rec : mRecords)
        if (rec.ConfigType == ConfigType && EqualsNoCase(rec.SubClass, SubClass)) return &rec;
    return nullptr;
}

Variant colConfig::GetConfig(int Number, const std::string& SubKey)
{
    if (SubKey.empty()) return Item(Number);
    const clsConfigValue* rec = Search(Number, SubKey);
    return rec ? rec->Value : Variant();
}

void colConfig::SetConfig(const Variant& NewValue, int Number, const std::string& SubKey)
{
    AddOrUpdate(NewValue, Number, SubKey);
}

void colConfig::AddConfigValue(const clsConfigValue& Record)
{
    // The number alone is the key here, which equals Record.Key() when the sub-key is empty.
    mRecords.Add(std::to_string(Record.ConfigType), Record);  // a duplicate is dropped
}

// --- The file ---

std::string colConfig::FormatRecord(const clsConfigValue& Record)
{
    // Setting 28 with a true value and no sub-key becomes 28,"",#TRUE#.
    return std::to_string(Record.ConfigType) + "," + Quote(Record.SubClass) + "," +
           FormatValue(Record.Value);
}

// On failure Problem holds the reason and Record is left untouched, as its fields are assigned
// only after all checks have passed.
bool colConfig::ParseRecord(const std::string& Line, clsConfigValue& Record, std::string& Problem)
{
    auto fields = DelimitedReader::SplitLine(Line);
    if (fields.size() != 3) {
        Problem = "expected 3 fields, found " + std::to_string(fields.size());
        return false;
    }
    double number = 0;
    if (!TryParseNumber(fields[0].Text, number)) {
        Problem = "the setting number '" + fields[0].Text + "' is not a number";
        return false;
    }
    // Rounding comes before the range check, so 32767.4 is accepted as 32767 and the cast below
    // gets a whole number that fits.
    number = RoundHalfEven(number);
    if (number < -32768 || number > 32767) {
        Problem = "the setting number " + fields[0].Text + " is out of range";
        return false;
    }
    Record.ConfigType = static_cast<int>(number);
    Record.SubClass = fields[1].Text;
    Record.Value = ParseValue(fields[2]);
    return true;
}

// The load message: the first bad lines, each cut to a readable length, and how many more there
// were, so that the box stays on the screen whatever the file holds.
std::string colConfig::LoadProblemText(const std::vector<std::string>& Problems)
{
    std::string text = "Error occurred in LoadConfig. Error text is ";
    const std::size_t shown = std::min(Problems.size(), kShownLoadProblems);
    for (std::size_t i = 0; i < shown; ++i) {
        std::string line = Problems[i];
        // The three dots count towards the width, so a cut line is exactly kLoadProblemWidth
        // characters long.
        if (line.size() > kLoadProblemWidth) line = line.substr(0, kLoadProblemWidth - 3) + "...";
        text += "\r\n" + line;
    }
    if (Problems.size() > shown)
        text += "\r\n... and " + std::to_string(Problems.size() - shown) + " more bad line" +
                (Problems.size() - shown == 1 ? "" : "s");
    return text;
}

void colConfig::LoadConfig()
{
    mRecords.Clear();
    std::error_code ec;
    if (!fs::exists(mLoadPath, ec)) {
        SetDefaults();
        return;
    }
    std::ifstream in(mLoadPath, std::ios::binary);
    if (!in) {
        mUnreadable = true;
        AddMissingDefaults();
        ShowBox(std::string("Error occurred in LoadConfig. Error text is ") + std::strerror(errno));
        return;
    }
    // A bad line is reported and skipped; the records around it are kept.
    std::vector<std::string> problems;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the reported number matches what a text editor shows.
        ++lineNo;
        // The file is opened in binary mode, so the CR of each CR LF is removed here; lines ending
        // in LF alone load as well.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        clsConfigValue record;
        std::string problem;
        // Add is reached only for a line that parsed. When a key repeats, the first record stays
        // and the later line is reported.
        if (ParseRecord(line, record, problem) && !mRecords.Add(record.Key(), record))
            problem = "setting " + record.Key() + " occurs twice";
        if (!problem.empty()) problems.push_back("line " + std::to_string(lineNo) + ": " + problem);
    }
    // Runs after the reading loop so that values from the file take precedence over defaults.
    AddMissingDefaults();
    if (!problems.empty()) ShowBox(LoadProblemText(problems));
}

// A setting the file does not hold (an empty file, an older file, a lost line) starts from its
// default, so the program works and the next save completes the file.
void colConfig::AddMissingDefaults()
{
    for (const clsConfigValue& record : DefaultSettings(mProgramFolder))
        if (!mRecords.Find(record.Key())) AddConfigValue(record);
}

void colConfig::SetDefaults()
{
    mRecords.Clear();
    for (const clsConfigValue& record : DefaultSettings(mProgramFolder)) AddConfigValue(record);
    SaveConfig();
}

bool colConfig::SaveConfig()
{
    try {
        const fs::path target(mSavePath);
        // The user's configuration folder may not exist before the first save.
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        // The whole text is formatted before the writer is created, so an error while formatting
        // happens before any output starts.
        std::string text;
        for (const clsConfigValue& record : mRecords) text += FormatRecord(record) + "\r\n";
        AtomicFileWriter out(mSavePath);
        out.Write(text);
        out.Commit();
        // Cleared only once Commit has returned: the file now holds this table, so the destructor
        // may save again.
        mUnreadable = false;
        return true;
    } catch (const std::exception& e) {
        ShowBox(std::string("Error Saving Config: ") + e.what());
        return false;
    }
}

}  // namespace qarn
