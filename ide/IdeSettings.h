// Settings as the environment reads and writes them: forgiving conversions of the stored values
// and the setting numbers the windows use. The store itself sits behind qarn::ISettings.
#pragma once

#include "compiler/Interfaces.h"
#include "compiler/Variant.h"

#include <QString>

#include <vector>

namespace qarn {

namespace ide {
inline constexpr int cfgCommPort = 0;
inline constexpr int cfgLoadLast = 1;
inline constexpr int cfgLastSourcePath = 2;
inline constexpr int cfgLastSourceFile = 3;
inline constexpr int cfgEditTextColour = 5;
inline constexpr int cfgEditPageColour = 8;
inline constexpr int cfgSourceDirectory = 10;
inline constexpr int cfgObjectDirectory = 11;
inline constexpr int cfgSourceLeft = 12;
inline constexpr int cfgSourceTop = 13;
inline constexpr int cfgSourceHeight = 14;
inline constexpr int cfgSourceWidth = 15;
inline constexpr int cfgBandLayout = 29;
inline constexpr int cfgHelpFile = 30;
inline constexpr int cfgVelmoraSite = 31;
inline constexpr int cfgSourceSite = 33;
inline constexpr int cfgFontName = 34;
inline constexpr int cfgFontSize = 35;
inline constexpr int cfgColourSource = 36;
}  // namespace ide

// The value as text ("" when empty; numbers in decimal; truth values as True/False).
QString VariantText(const Variant& Value);
// The value as a whole number, rounding halves to even; 0 when it is not a number.
long long VariantLong(const Variant& Value);
double VariantDouble(const Variant& Value);
// True for a true value, a non-zero number or the text "True"; false otherwise.
bool VariantBool(const Variant& Value);

inline QString ConfigText(ISettings& S, int Number, const QString& SubKey = {})
{
    return VariantText(S.GetConfig(Number, SubKey.toStdString()));
}
inline long long ConfigLong(ISettings& S, int Number, const QString& SubKey = {})
{
    return VariantLong(S.GetConfig(Number, SubKey.toStdString()));
}
inline double ConfigDouble(ISettings& S, int Number, const QString& SubKey = {})
{
    return VariantDouble(S.GetConfig(Number, SubKey.toStdString()));
}
inline bool ConfigBool(ISettings& S, int Number, const QString& SubKey = {})
{
    return VariantBool(S.GetConfig(Number, SubKey.toStdString()));
}
inline void SetConfigText(ISettings& S, const QString& Value, int Number,
                          const QString& SubKey = {})
{
    S.SetConfig(Variant(Value.toStdString()), Number, SubKey.toStdString());
}

// A settings store held in memory only, in insertion order; for tests and tools.
class MemorySettings : public ISettings {
public:
    struct Record {
        int Number;
        std::string SubKey;
        Variant Value;
    };
    Variant GetConfig(int Number, const std::string& SubKey = "") override;
    void SetConfig(const Variant& NewValue, int Number, const std::string& SubKey = "") override;
    const std::vector<Record>& Records() const { return mRecords; }
    bool Has(int Number, const std::string& SubKey = "") const;

private:
    Record* Find(int Number, const std::string& SubKey);
    std::vector<Record> mRecords;
};

}  // namespace qarn
