// An object-code window that takes a share of the compile's object lines, as the environment's
// listing window does, and keeps the numbers of the object lines listed, in order; lines that
// come as text are recorded as RecordingObjectCodeWindow records them (none are expected).
#pragma once

#include <cstddef>
#include <vector>

#include "compiler/ObjectLineList.h"
#include "support/RecordingObjectCodeWindow.h"

namespace qarn::test {

class SharingObjectCodeWindow : public RecordingObjectCodeWindow {
public:
    bool TakeObjectLines(SharedObjectLines Lines) override
    {
        Taken.push_back(std::move(Lines));
        return true;
    }
    void ListObjectLine(std::size_t Index) override { Listed.push_back(Index); }

    std::vector<SharedObjectLines> Taken;
    std::vector<std::size_t> Listed;
};

}  // namespace qarn::test
