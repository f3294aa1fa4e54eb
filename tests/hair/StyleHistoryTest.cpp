// The salon's undo steps as plain looks: a step opened while another is open.
#include "hair/StyleHistory.h"

#include <gtest/gtest.h>

namespace {

// Looks built here differ only in these two sizes, so comparing their strands compares the sizes.
SalonLook lookWithSizes(float first, float second)
{
    SalonLook look;
    look.strands.resize(2);
    look.strands[0].size = first;
    look.strands[1].size = second;
    return look;
}

TEST(StyleHistoryTest, OpeningWhileAStepIsOpenClosesThatStepFirst)
{
    const SalonLook start = lookWithSizes(1, 1);
    const SalonLook cut = lookWithSizes(0.5f, 1);
    const SalonLook cutTwice = lookWithSizes(0.5f, 0.25f);

    StyleHistory history;
    history.open(start);
    history.open(cut); // the first stroke never saw its finger lift
    // The second open ended the first step with cut as its result; size counts that finished step
    // but not the one now open.
    EXPECT_TRUE(history.isOpen());
    EXPECT_EQ(history.size(), 1u);
    EXPECT_TRUE(history.close(cutTwice));
    EXPECT_EQ(history.size(), 2u);

    SalonLook look = cutTwice;
    // Undo rewrites the look it is given: the sizes go from (0.5, 0.25) to (0.5, 1), then to (1,
    // 1), and a third call returns false.
    ASSERT_TRUE(history.undo(look));
    EXPECT_EQ(look.strands, cut.strands);
    ASSERT_TRUE(history.undo(look));
    EXPECT_EQ(look.strands, start.strands);
    EXPECT_FALSE(history.undo(look));
}

TEST(StyleHistoryTest, OpeningAgainWithNothingChangedKeepsNoEmptyStep)
{
    const SalonLook start = lookWithSizes(1, 1);
    StyleHistory history;
    history.open(start);
    history.open(start);
    // The first step was closed on a look equal to its start, so it was dropped.
    EXPECT_EQ(history.size(), 0u);
    EXPECT_FALSE(history.close(start));
    EXPECT_FALSE(history.canUndo());
}

} // namespace
