// The settings store: every setting record in insertion order, keyed by number and sub-key
// (case-insensitive), loaded from the settings file "QarnCompiler.dfv" when the store is created
// and written back when it is released or SaveConfig is called.
//
// The file lives in the program's folder. When that folder is not writable (an installed
// program), it lives in the user's configuration folder instead; a file found only in the
// program folder then serves as the starting point. Writes go to a temporary file that replaces
// the old one only when everything was written.
#pragma once

#include <string>
#include <vector>

#include "compiler/Interfaces.h"
#include "compiler/KeyedCollection.h"
#include "ide/settings/clsConfigValue.h"

namespace qarn {

inline constexpr char kSettingsFileName[] = "QarnCompiler.dfv";

class colConfig : public ISettings {
public:
    // Loads the settings file, or writes it with the default records when there is none.
    // Host shows the load and save failures (may be null).
    colConfig(const std::string& ProgramFolder, IHost* Host);
    colConfig(const std::string& ProgramFolder, const std::string& UserConfigFolder, IHost* Host);
    // Writes the settings file (unless an existing file could not be read at all, so that an
    // unreadable file is never replaced by an empty store on the way out).
    ~colConfig() override;

    colConfig(const colConfig&) = delete;
    colConfig& operator=(const colConfig&) = delete;

    // The value of the record keyed by the number alone; empty when there is none.
    Variant Item(int Index) const;
    // Replaces the value of the record with this number and sub-key, or appends a new record.
    void AddOrUpdate(const Variant& NewValue, int ConfigType, const std::string& SubClass = "");
    // The first record in store order with this number and (case-insensitively) this sub-key.
    const clsConfigValue* Search(int ConfigType, const std::string& SubClass) const;
    int Count() const { return mRecords.Count(); }
    auto begin() const { return mRecords.begin(); }
    auto end() const { return mRecords.end(); }

    // Writes the settings file now; false (after a message box) when it could not be written.
    bool SaveConfig();

    // ISettings: a sub-key of "" reads the plain record.
    Variant GetConfig(int Number, const std::string& SubKey = "") override;
    void SetConfig(const Variant& NewValue, int Number, const std::string& SubKey = "") override;

    // Where the store reads and writes its file.
    const std::string& SettingsFilePath() const { return mSavePath; }
    // $XDG_CONFIG_HOME/QarnCompiler, else $HOME/.config/QarnCompiler ("" when neither is set).
    static std::string DefaultUserConfigFolder();

    // One record as a line of the settings file (without the line end), and back.
    static std::string FormatRecord(const clsConfigValue& Record);
    // Reads one line; false with Problem set when the line is not a valid record.
    static bool ParseRecord(const std::string& Line, clsConfigValue& Record, std::string& Problem);
    // The message box text for the bad lines of a load: at most kShownLoadProblems of them, each
    // at most kLoadProblemWidth characters, then the count of those not shown.
    static std::string LoadProblemText(const std::vector<std::string>& Problems);
    static constexpr std::size_t kShownLoadProblems = 10;
    static constexpr std::size_t kLoadProblemWidth = 100;

private:
    void ChoosePaths(const std::string& ProgramFolder, const std::string& UserConfigFolder);
    void LoadConfig();
    void AddMissingDefaults();
    void SetDefaults();
    void AddConfigValue(const clsConfigValue& Record);
    void ShowBox(const std::string& Text) const;

    KeyedCollection<clsConfigValue> mRecords;
    std::string mProgramFolder;
    std::string mLoadPath;
    std::string mSavePath;
    IHost* mHost = nullptr;
    bool mUnreadable = false;
};

}  // namespace qarn
