// An object-code window that keeps its listing lines and counts how often it was shown.
#pragma once

#include <string>
#include <vector>

#include "compiler/Interfaces.h"

namespace qarn::test {

class RecordingObjectCodeWindow : public IObjectCodeWindow {
public:
    void Show() override { ++ShowCount; }
    void AddCodeLine(const std::string& Text) override { Lines.push_back(Text); }

    int ShowCount = 0;
    std::vector<std::string> Lines;
};

}  // namespace qarn::test
