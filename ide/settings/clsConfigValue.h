// One setting record: its number, its sub-key ("" for the plain settings) and its value.
#pragma once

#include <string>

#include "compiler/Variant.h"

namespace qarn {

class clsConfigValue {
public:
    int ConfigType = 0;    // the setting number (-32768..32767)
    std::string SubClass;  // the sub-key
    Variant Value;         // text, whole number, floating number, truth value or empty

    // The record's key in the store: the number's decimal text followed by the sub-key.
    std::string Key() const { return std::to_string(ConfigType) + SubClass; }
};

}  // namespace qarn
