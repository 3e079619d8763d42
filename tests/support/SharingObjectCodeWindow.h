// An object-code window that takes a share of the compile's object lines, as the environment's
// listing window does, and keeps the numbers of the object lines listed, in order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "compiler/Interfaces.h"
#include "compiler/ObjectLineList.h"

namespace qarn::test {

class SharingObjectCodeWindow : public IObjectCodeWindow {
public:
    void Show() override { ++ShowCount; }
    void AddCodeLine(const std::string& Text) override { TextLines.push_back(Text); }
    bool TakeObjectLines(SharedObjectLines Lines) override
    {
        Taken.push_back(std::move(Lines));
        return true;
    }
    void ListObjectLine(std::size_t Index) override { Listed.push_back(Index); }

    int ShowCount = 0;
    std::vector<SharedObjectLines> Taken;
    std::vector<std::size_t> Listed;
    std::vector<std::string> TextLines;  // lines that came as text (none are expected)
};

}  // namespace qarn::test
