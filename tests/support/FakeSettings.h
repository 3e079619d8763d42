// Settings held in memory: a value per setting number and sub-key (sub-keys compare
// case-insensitively); an absent setting reads as the empty value.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "compiler/Interfaces.h"
#include "compiler/NoCase.h"

namespace qarn::test {

class FakeSettings : public ISettings {
public:
    Variant GetConfig(int Number, const std::string& SubKey = "") override
    {
        auto it = Values.find({Number, UpperCase(SubKey)});
        return it == Values.end() ? Variant() : it->second;
    }
    void SetConfig(const Variant& NewValue, int Number, const std::string& SubKey = "") override
    {
        Values[{Number, UpperCase(SubKey)}] = NewValue;
    }

    std::map<std::pair<int, std::string>, Variant> Values;
};

}  // namespace qarn::test
