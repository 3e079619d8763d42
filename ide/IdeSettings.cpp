/*
 * Converts stored values to text, numbers and truth values, giving a default where a value does
 * not fit, and keeps settings in memory. VariantLong and VariantBool fall back on VariantDouble
 * for kinds they do not handle themselves. MemorySettings reads and writes through Find, so one
 * key has one record.
 */
#include "ide/IdeSettings.h"

#include <cmath>

namespace qarn {

QString VariantText(const Variant& Value)
{
    if (Value.IsText()) return QString::fromUtf8(Value.GetText());
    if (Value.IsBool()) return Value.GetBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (Value.IsInteger()) return QString::number(Value.GetInteger());
    if (Value.IsDouble()) return QString::number(Value.GetDouble(), 'g', 15);
    return {};
}

double VariantDouble(const Variant& Value)
{
    if (Value.IsNumber()) return Value.GetDouble();
    // True counts as -1, so VariantLong also gives -1 for it.
    if (Value.IsBool()) return Value.GetBool() ? -1.0 : 0.0;
    if (Value.IsText()) {
        bool Ok = false;
        const double D = QString::fromUtf8(Value.GetText()).trimmed().toDouble(&Ok);
        return Ok ? D : 0.0;
    }
    return 0.0;
}

long long VariantLong(const Variant& Value)
{
    if (Value.IsInteger()) return Value.GetInteger();
    const double D = VariantDouble(Value);
    // Casting a double outside the range of long long is undefined, so NaN, infinities and
    // magnitudes above 9.0e18 become 0 first.
    if (!std::isfinite(D) || std::fabs(D) > 9.0e18) return 0;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(D));
}

bool VariantBool(const Variant& Value)
{
    if (Value.IsBool()) return Value.GetBool();
    if (Value.IsText()) {
        const QString T = QString::fromUtf8(Value.GetText()).trimmed();
        if (T.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
        if (T.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
    }
    // Other text is judged as a number: "-1" is true, "0" and "abc" are false.
    return VariantDouble(Value) != 0.0;
}

namespace {
bool SameKey(const std::string& A, const std::string& B)
{
    return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}
}  // namespace

MemorySettings::Record* MemorySettings::Find(int Number, const std::string& SubKey)
{
    for (Record& R : mRecords)
        if (R.Number == Number && SameKey(R.SubKey, SubKey)) return &R;
    return nullptr;
}

bool MemorySettings::Has(int Number, const std::string& SubKey) const
{
    // Find does not modify the records, so casting const away only lets both kinds of caller share
    // one search.
    return const_cast<MemorySettings*>(this)->Find(Number, SubKey) != nullptr;
}

Variant MemorySettings::GetConfig(int Number, const std::string& SubKey)
{
    const Record* R = Find(Number, SubKey);
    return R ? R->Value : Variant();
}

void MemorySettings::SetConfig(const Variant& NewValue, int Number, const std::string& SubKey)
{
    // Replacing in place keeps the record's position and the spelling its SubKey was first stored
    // with.
    if (Record* R = Find(Number, SubKey)) {
        R->Value = NewValue;
        return;
    }
    mRecords.push_back({Number, SubKey, NewValue});
}

}  // namespace qarn
