// The compiler's line storage: lines keep their address while more are made, each is a line of
// its own, and a new run starts from fresh storage.
#include <gtest/gtest.h>

#include <vector>

#include "compiler/Compiler.h"

namespace qarn {
namespace {

// Checks how source lines are stored, through the compiler and on a store used directly. Lines
// live in blocks of kLinesPerBlock, and a further block is made when one is full, so pointers to
// earlier lines stay good. InitCompiler drops the lines and restarts the numbering.
TEST(SourceLineStoreTest, LinesKeepTheirAddressAcrossManyBlocks)
{
    Compiler C;
    // Three full blocks and five lines more, so a fourth block has to be made while earlier
    // pointers are held.
    const std::size_t count = SourceLineStore::kLinesPerBlock * 3 + 5;
    std::vector<SourceLine*> made;
    for (std::size_t i = 0; i < count; ++i) {
        SourceLine& line = C.AppendSourceLine(C.NewSourceLine());
        line.SourceText = "line " + std::to_string(i + 1) + " with a text longer than a short one";
        made.push_back(&line);
    }
    ASSERT_EQ(C.gSourceLines.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(C.GetSourceLine(static_cast<int>(i + 1)), made[i]);
        EXPECT_EQ(made[i]->LineNumber, static_cast<int>(i + 1));
        EXPECT_EQ(made[i]->SourceText,
                  "line " + std::to_string(i + 1) + " with a text longer than a short one");
        EXPECT_EQ(&made[i]->GetCompiler(), &C);
    }
}

TEST(SourceLineStoreTest, AStoreMakesBlocksAsNeededAndGivesThemBack)
{
    Compiler C;
    SourceLineStore store;
    EXPECT_EQ(store.BlockCount(), 0u);
    std::vector<SourceLinePtr> lines;
    for (std::size_t i = 0; i < SourceLineStore::kLinesPerBlock + 1; ++i)
        lines.push_back(store.Create(C));
    EXPECT_EQ(store.BlockCount(), 2u);
    EXPECT_NE(lines[0].get(), lines[1].get());
    // The line pointers go first, so none still refers to a block when Release gives the blocks
    // back.
    lines.clear();
    store.Release();
    EXPECT_EQ(store.BlockCount(), 0u);
    SourceLinePtr again = store.Create(C);
    EXPECT_EQ(store.BlockCount(), 1u);
}

TEST(SourceLineStoreTest, ANewRunStartsWithNoLinesAndCountsFromOne)
{
    Compiler C;
    // The parent name is set so that any value carried over into the next run would show up in the
    // first new line.
    for (int i = 0; i < 3; ++i) C.AppendSourceLine(C.NewSourceLine()).ParentName = "drive";
    ASSERT_TRUE(C.InitCompiler());
    EXPECT_TRUE(C.gSourceLines.empty());
    EXPECT_EQ(C.GetSourceLine(1), nullptr);
    SourceLine& first = C.AppendSourceLine(C.NewSourceLine());
    EXPECT_EQ(first.LineNumber, 1);
    EXPECT_EQ(first.ParentName, "");
    EXPECT_EQ(C.gCurrentParent, "Program");
}

}  // namespace
}  // namespace qarn
