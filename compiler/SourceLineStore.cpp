#include "compiler/SourceLineStore.h"

#include <new>

namespace qarn {

struct SourceLineStore::Block {
    alignas(SourceLine) std::byte Bytes[kLinesPerBlock * sizeof(SourceLine)];
};

void SourceLineStore::BlockFree::operator()(Block* B) const noexcept { delete B; }

SourceLinePtr SourceLineStore::Create(Compiler& Owner)
{
    if (mUsedInLast == kLinesPerBlock) {
        mBlocks.emplace_back(new Block);
        mUsedInLast = 0;
    }
    void* place = mBlocks.back()->Bytes + mUsedInLast * sizeof(SourceLine);
    SourceLinePtr line(new (place) SourceLine(Owner));
    ++mUsedInLast;
    return line;
}

void SourceLineStore::Release() noexcept
{
    mBlocks.clear();
    mUsedInLast = kLinesPerBlock;
}

}  // namespace qarn
