// The storage of a compile's source lines: lines are made in blocks of many, so a line costs no
// allocation of its own, the lines of a run lie together in memory, and the blocks of a run are
// given back at once. A line keeps its address for its whole life.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "compiler/SourceLine.h"

namespace qarn {

// Ends a line made by a SourceLineStore; its memory goes back with the store's blocks.
struct SourceLineDeleter {
    void operator()(SourceLine* Line) const noexcept { Line->~SourceLine(); }
};

using SourceLinePtr = std::unique_ptr<SourceLine, SourceLineDeleter>;

class SourceLineStore {
public:
    SourceLineStore() = default;
    ~SourceLineStore() = default;
    SourceLineStore(const SourceLineStore&) = delete;
    SourceLineStore& operator=(const SourceLineStore&) = delete;

    // A new line of Owner in the current block (a new block when it is full).
    SourceLinePtr Create(Compiler& Owner)
    {
        if (mUsedInLast == kLinesPerBlock) AddBlock();
        SourceLinePtr line(new (mNext) SourceLine(Owner));
        mNext += sizeof(SourceLine);
        ++mUsedInLast;
        return line;
    }
    // Gives back every block. Every line made here must have been ended before.
    void Release() noexcept;

    std::size_t BlockCount() const noexcept { return mBlocks.size(); }

    // Lines per block: about 16 KB, below the sizes the allocator treats specially.
    static constexpr std::size_t kLinesPerBlock =
        sizeof(SourceLine) >= 16384 ? 1 : 16384 / sizeof(SourceLine);

private:
    struct Block;
    struct BlockFree {
        void operator()(Block* B) const noexcept;
    };

    void AddBlock();

    std::vector<std::unique_ptr<Block, BlockFree>> mBlocks;
    std::size_t mUsedInLast = kLinesPerBlock;  // lines made in the last block
    std::byte* mNext = nullptr;                // where the next line of the last block goes
};

}  // namespace qarn
