#include "results/Bounce.h"

#include "results/BounceTestRows.h"
#include "results/RowSpans.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bounce_test;

namespace {

TEST(BounceBitmapTest, RowsMapToTheLowSixteenBitsOfTheirWord) {
    EXPECT_EQ(bounceWordCount(0), 0u);
    EXPECT_EQ(bounceWordCount(1), 1u);
    EXPECT_EQ(bounceWordCount(16), 1u);
    EXPECT_EQ(bounceWordCount(17), 2u);

    std::vector<uint32_t> words(3, 0);
    flipBounceBit(words.data(), 0);
    flipBounceBit(words.data(), 15);
    flipBounceBit(words.data(), 17);
    flipBounceBit(words.data(), 47);
    EXPECT_EQ(words[0], 0x8001u);
    EXPECT_EQ(words[1], 0x0002u);
    EXPECT_EQ(words[2], 0x8000u);
    EXPECT_TRUE(bounceBit(words.data(), 17));
    EXPECT_FALSE(bounceBit(words.data(), 16));

    flipBounceBit(words.data(), 17);
    EXPECT_EQ(words[1], 0u);
}

TEST(BounceUnitTest, LinesGoingOnJoinRowsIntoOneUnit) {
    // Rows 1-3 hold one long line (and what stands beside it); row 4 is a
    // separator whose run a line of row 5 starts in.
    TestRows rows{paired(), goingOn(paired()), goingOn(newOnly()), paired(), goingOn(separator(3)), paired(),
                  endRow()};
    const struct {
        uint32_t row, first, last;
    } units[] = {{0, 0, 0}, {1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {4, 4, 5}, {5, 4, 5}, {6, 6, 6}};
    for (const auto& u : units) {
        const BounceUnit unit = bounceUnitOf(rows, u.row);
        EXPECT_EQ(unit.first, u.first) << u.row;
        EXPECT_EQ(unit.last, u.last) << u.row;
    }
}

TEST(BounceUnitTest, AnyMarkedRowOfAUnitTakesAllOfIt) {
    struct Case {
        std::vector<uint32_t> marked;
        std::vector<bool> taken;  // rows 0-6
    };
    const Case cases[] = {
        {{}, {false, false, false, false, false, false, false}},
        {{0}, {true, false, false, false, false, false, false}},
        // Marking the middle or the last row of the long line takes all three.
        {{2}, {false, true, true, true, false, false, false}},
        {{3}, {false, true, true, true, false, false, false}},
        {{1, 3}, {false, true, true, true, false, false, false}},
        // A separator's own mark counts for nothing, within a unit or not;
        // the unit is taken by its other row, and the separator, which
        // shows none of the line, is not shown as taken.
        {{4}, {false, false, false, false, false, false, false}},
        {{5}, {false, false, false, false, false, true, false}},
        // Nor does the end row's.
        {{6}, {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        TestRows rows{paired(), goingOn(paired()), goingOn(newOnly()), paired(), goingOn(separator(3)), paired(),
                      endRow()};
        for (uint32_t row : c.marked)
            rows.bounced({row});
        for (uint32_t row = 0; row < rows.rowCount(); ++row)
            EXPECT_EQ(isRowTaken(rows, row), c.taken[row]) << "row " << row << ", first mark "
                                                            << (c.marked.empty() ? -1 : int(c.marked[0]));
    }
    TestRows rows{paired()};
    EXPECT_FALSE(isRowTaken(rows, 1));
}

TEST(RowSpansTest, RowsCoverTheirLettersAndRememberWhereLinesGoOn) {
    RowSpans spans;
    spans.reset(40);
    // Row 3's second letter starts a line of its own, its third is joined
    // to it; row 20's second letter starts a line.
    spans.addLetter(3, false);
    spans.addLetter(3, true);
    spans.addLetter(20, false);
    spans.addLetter(22, true);
    spans.setLineGoesOn(17, true);
    spans.setLineGoesOn(18, true);
    spans.setLineGoesOn(18, false);
    EXPECT_EQ(spans.letters(0), 1u);
    EXPECT_EQ(spans.letters(3), 3u);
    EXPECT_EQ(spans.letters(4), 1u);
    EXPECT_EQ(spans.letters(20), 2u);
    EXPECT_EQ(spans.tailLetters(3), 2u);
    EXPECT_EQ(spans.tailLetters(20), 1u);
    EXPECT_EQ(spans.tailLetters(22), 2u);
    EXPECT_EQ(spans.tailLetters(4), 1u);
    EXPECT_TRUE(spans.lineGoesOn(17));
    EXPECT_FALSE(spans.lineGoesOn(18));
    EXPECT_FALSE(spans.lineGoesOn(16));
    // Beyond the rows nothing goes on.
    spans.setLineGoesOn(4000, true);
    EXPECT_FALSE(spans.lineGoesOn(4000));
}

}  // namespace
