/*
 * Obtains and frees the raw, aligned blocks in which Create constructs lines.
 */
#include "compiler/SourceLineStore.h"

#include <new>

namespace qarn {

struct SourceLineStore::Block {
    alignas(SourceLine) std::byte Bytes[kLinesPerBlock * sizeof(SourceLine)];
};

void SourceLineStore::BlockFree::operator()(Block* B) const noexcept
{
    delete B;
}

void SourceLineStore::AddBlock()
{
    mBlocks.emplace_back(new Block);
    mNext = mBlocks.back()->Bytes;
    mUsedInLast = 0;
}

void SourceLineStore::Release() noexcept
{
    mBlocks.clear();
    // Counts as full, so the next Create adds a block before using mNext.
    mUsedInLast = kLinesPerBlock;
    mNext = nullptr;
}

}  // namespace qarn
