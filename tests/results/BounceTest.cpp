#include "results/Bounce.h"

#include "results/BounceTestRows.h"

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

// One lookup of the walk and what it must answer.
struct Lookup {
    int32_t side;
    int32_t line;
    bool bounced;
};

void expectWalk(TestRows& rows, const std::vector<Lookup>& lookups) {
    uint32_t cursor = 0;
    for (const Lookup& lookup : lookups)
        EXPECT_EQ(isLineBouncedAt(rows, cursor, lookup.side, lookup.line), lookup.bounced)
            << "side " << lookup.side << " line " << lookup.line;
}

TEST(BounceWalkTest, EachLineGetsTheBitOfTheRowThatShowsIt) {
    // Rows: paired 1/1, old-only 2, new-only 2, paired 3/3 (bounced), end.
    TestRows rows{paired(1, 1), oldOnly(2), newOnly(2), paired(3, 3), endRow()};
    rows.bounced({1, 3});
    expectWalk(rows, {{0, 1, false}, {1, 1, false}, {0, 2, true}, {1, 2, false}, {0, 3, true}, {1, 3, true}});
}

TEST(BounceWalkTest, SeparatorBitsAndCollapsedLinesCountAsNotBounced) {
    // Lines 1-3 of both files are collapsed behind the separator row, whose
    // bit is set; paired rows 4/4 (bounced) and 5/5 follow.
    TestRows rows{separator(), paired(4, 4), paired(5, 5), endRow()};
    rows.bounced({0, 1});
    expectWalk(rows, {{0, 1, false}, {1, 1, false}, {0, 2, false}, {1, 2, false}, {0, 3, false}, {1, 3, false},
                      {0, 4, true}, {1, 4, true}, {0, 5, false}, {1, 5, false}});
}

TEST(BounceWalkTest, AnOldOnlyRowAbsorbedIntoARunIsNotBounced) {
    // Old line 2 stood in a collapsed run: no row shows it, though the
    // separator above and the paired row below are bounced.
    TestRows rows{paired(1, 1), separator(), paired(3, 2), endRow()};
    rows.bounced({1, 2});
    expectWalk(rows, {{0, 1, false}, {1, 1, false}, {0, 2, false}, {0, 3, true}, {1, 2, true}});
}

TEST(BounceWalkTest, TheEndRowEndsEveryLaterLookup) {
    // A display cut short: the end row stands after the first paired row.
    // Its bit is set and must not count for the lines behind it.
    TestRows rows{paired(1, 1), endRow()};
    rows.bounced({0, 1});
    expectWalk(rows, {{0, 1, true}, {1, 1, true}, {0, 2, false}, {1, 2, false}, {0, 3, false}, {1, 3, false}});
}

TEST(BounceWalkTest, AnUnshownLineBeforeTheFirstRowLeavesTheWalkUsable) {
    // The first row shows line 3 of each side; lines 1 and 2 are not shown.
    // The walk must not step back before row 0 and lose every later line.
    TestRows rows{paired(3, 3), newOnly(4), endRow()};
    rows.bounced({0, 1});
    expectWalk(rows, {{0, 1, false}, {1, 1, false}, {0, 2, false}, {1, 2, false}, {0, 3, true}, {1, 3, true},
                      {1, 4, true}});
}

TEST(BounceWalkTest, AWalkPastTheLastRowAnswersFalse) {
    TestRows rows{paired(1, 1)};
    rows.bounced({0});
    uint32_t cursor = 0;
    EXPECT_TRUE(isLineBouncedAt(rows, cursor, 0, 1));
    EXPECT_FALSE(isLineBouncedAt(rows, cursor, 0, 2));
    EXPECT_EQ(cursor, 1u);
    EXPECT_FALSE(isLineBouncedAt(rows, cursor, 1, 1));
}

}  // namespace
