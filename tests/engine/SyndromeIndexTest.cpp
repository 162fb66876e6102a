#include "engine/SyndromeIndex.h"

#include "MatcherTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/BlockMatcher.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"

namespace {

using Arrays = MatcherArrays;

// Random tokens: alphabet distinct Syndromes, half of them with the top bit
// set.
struct TokenSource {
    std::mt19937 random;
    std::vector<Syndrome> alphabet;

    TokenSource(uint32_t seed, int32_t letters) : random(seed) {
        for (int32_t k = 0; k < letters; ++k)
            alphabet.push_back(uint32_t(k) * 0x9E3779B1u ^ (k % 2 ? 0x80000000u : 0u));
    }
    TokenSource(uint32_t seed, std::vector<Syndrome> letters)
        : random(seed), alphabet(std::move(letters)) {}
    Syndrome next() {
        return alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
    }
};

// Appends tokens to side's window until it holds pending tokens.
void fill(SideBuffer& side, TokenSource& tokens, int32_t pending) {
    while (side.pending < pending) {
        side.syndromes[side.next % uint32_t(ringSize)] = tokens.next();
        ++side.next;
        ++side.pending;
    }
}

// Settles the first k pending tokens, as the driver does after a window.
void settle(SideBuffer& side, int32_t k) {
    side.start += uint32_t(k);
    side.pending -= k;
    side.indexPrefix = std::max(0, side.indexPrefix - k);
    side.indexValid = 0;
}

// The bookkeeping after a refresh: the index covers indexCount positions from
// the current start, all of them the prefix kept by the next refresh.
void expectIndexFromStart(const SideBuffer& side) {
    EXPECT_EQ(side.indexBase, int32_t(side.start));
    EXPECT_EQ(side.indexPrefix, side.indexCount);
}

std::string candidates() {
    std::string s = std::to_string(matcher.bestLength);
    s += ':';
    for (int32_t k = 1; k <= matcher.candidateCount; ++k) {
        s += ' ';
        s += std::to_string(matchCandidates[k].oldPos);
        s += ',';
        s += std::to_string(matchCandidates[k].newPos);
        s += ',';
        s += std::to_string(matchCandidates[k].length);
        s += ',';
        s += std::to_string(matchCandidates[k].score);
    }
    return s;
}

// At every depth from 250 to the end of the blocks, the index search and the
// direct scan give the same candidates, refreshing the index whenever the
// frontier leaves what it covers. Returns the depths compared.
int32_t compareSearches(const char* what) {
    const int32_t end = std::max(oldSide.blockCount, newSide.blockCount);
    int32_t compared = 0;
    for (int32_t depth = indexDepth; depth < end; ++depth) {
        matcher.depth = depth;
        const int32_t oldLast = std::min(oldSide.blockCount - 1, depth);
        const int32_t newLast = std::min(newSide.blockCount - 1, depth);
        if (!oldSide.indexValid || !indexCovers(oldSide, oldLast)) {
            oldSide.refreshIndex(theComparison, depth);
            expectIndexFromStart(oldSide);
        }
        if (!newSide.indexValid || !indexCovers(newSide, newLast)) {
            newSide.refreshIndex(theComparison, depth);
            expectIndexFromStart(newSide);
        }
        if (!indexCovers(oldSide, oldLast) || !indexCovers(newSide, newLast))
            continue;  // the window ends before the frontier; nothing to compare
        findRunsByScan();
        const std::string scan = candidates();
        findRunsByIndex();
        const std::string index = candidates();
        if (scan != index) {
            ADD_FAILURE() << what << " at depth " << depth << "\n  scan:  " << scan
                          << "\n  index: " << index;
            return compared;
        }
        ++compared;
    }
    return compared;
}

void takeBlock(SideBuffer& side, int32_t offset, int32_t count) {
    side.blockStart = side.start + uint32_t(offset);
    side.blockCount = count;
    side.blockNext = side.next;
}

struct Shape {
    int32_t ring;
    int32_t oldTokens, newTokens;  // window sizes
    int32_t letters;               // alphabet size
    uint32_t firstPosition;        // start of the first window
};

// The differential check on one shape: whole windows, gap blocks inside
// them, and a second window that keeps the index entries of the first after
// some tokens were settled, across a ring wrap where the start lies near the
// end of the ring.
void checkShape(const Shape& shape, TokenSource& tokens) {
    Arrays arrays(shape.ring);
    for (SideBuffer* side : {&oldSide, &newSide}) {
        side->start = side->next = shape.firstPosition;
        side->indexBase = int32_t(shape.firstPosition);
    }
    fill(oldSide, tokens, shape.oldTokens);
    fill(newSide, tokens, shape.newTokens);

    // The main block of the window.
    takeBlock(oldSide, 0, oldSide.pending);
    takeBlock(newSide, 0, newSide.pending);
    EXPECT_EQ(compareSearches("main block"), std::max(oldSide.pending, newSide.pending) - indexDepth);

    // A gap block behind the start, with the index of the main block.
    takeBlock(oldSide, 40, oldSide.pending - 60);
    takeBlock(newSide, 25, newSide.pending - 30);
    compareSearches("gap block, index kept");

    // The same gap in a window whose index is not valid.
    oldSide.indexValid = newSide.indexValid = 0;
    compareSearches("gap block, fresh index");

    // The next window: settle some tokens, read more, keep what the index
    // still holds of the pending ones.
    settle(oldSide, 300);
    settle(newSide, 170);
    fill(oldSide, tokens, shape.ring);
    fill(newSide, tokens, shape.ring - 50);
    takeBlock(oldSide, 0, oldSide.pending);
    takeBlock(newSide, 0, newSide.pending);
    EXPECT_EQ(compareSearches("next window"), std::max(oldSide.pending, newSide.pending) - indexDepth);

    // Other tokens in the same places: the same blocks, read anew. Nothing
    // that was worked out for the tokens before may be used for them.
    for (SideBuffer* side : {&oldSide, &newSide}) {
        for (uint32_t p = side->start; p != side->next; ++p)
            side->syndromes[p % uint32_t(ringSize)] = tokens.next();
        side->indexPrefix = 0;
        side->indexValid = 0;
    }
    compareSearches("tokens replaced");
}

TEST(SyndromeIndex, AgreesWithDirectScan) {
    const Shape shapes[] = {
        {1200, 1100, 1000, 1, 1},     {1200, 1000, 1100, 2, 1},   {1200, 1200, 1200, 3, 1},
        {1500, 1400, 900, 8, 1400},   {1500, 1500, 1500, 60, 1300}, {2000, 1900, 1950, 500, 1},
        {2000, 600, 1900, 4, 3900},   {900, 900, 300, 2, 850},
    };
    uint32_t seed = 1;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE("ring " + std::to_string(shape.ring) + ", letters " + std::to_string(shape.letters) +
                     ", first " + std::to_string(shape.firstPosition));
        TokenSource tokens(seed++, shape.letters);
        checkShape(shape, tokens);
    }
}

// Runs of unequal tokens whose pairs share a hash: a, b and c, b hash alike
// as pairs, so the search meets positions that start with either pair where
// it looks for one of them, and must tell them apart by their tokens.
TEST(SyndromeIndex, AgreesWithDirectScanWhereTokenPairsCollide) {
    const Syndrome b = 0x01234567u;
    std::unordered_map<uint32_t, Syndrome> seen;
    Syndrome a = 0, c = 0;
    for (Syndrome t = 1; t < (1u << 22) && c == 0; ++t) {
        const auto [at, fresh] = seen.emplace(tokenPairHash(t, b), t);
        if (!fresh) {
            a = at->second;
            c = t;
        }
    }
    ASSERT_NE(c, 0u) << "no colliding pair found";
    ASSERT_EQ(tokenPairHash(a, b), tokenPairHash(c, b));
    // b twice as likely as a or c, so that both pairs are frequent.
    const Shape shapes[] = {{1200, 1100, 1000, 4, 1}, {1500, 1400, 1450, 4, 1300}};
    uint32_t seed = 100;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE("ring " + std::to_string(shape.ring));
        TokenSource tokens(seed++, {a, b, c, b, 0xFFFFFFF0u});
        checkShape(shape, tokens);
    }
}

// A whole window of one Syndrome: every position holds the token searched
// for. First scan: the runs at (i, 3000) all reach the end of the new block,
// 1000 tokens, so the fifth tie raises the best to 1001 and the walk ends.
// Second scan: the runs at (3000, j) reach the end of the old block, 2000
// tokens, for j up to 2000; the first four stay after the fifth tie.
TEST(SyndromeIndex, OneSyndromeEverywhere) {
    Arrays arrays(5000);
    TokenSource tokens(7, 1);
    fill(oldSide, tokens, 5000);
    fill(newSide, tokens, 4000);
    takeBlock(oldSide, 0, oldSide.pending);
    takeBlock(newSide, 0, newSide.pending);
    oldSide.refreshIndex(theComparison, 3000);
    newSide.refreshIndex(theComparison, 3000);
    matcher.depth = 3000;
    const char* expected =
        "2001: 3000,0,2000,65533000 3000,1,2000,65532999 3000,2,2000,65532998 "
        "3000,3,2000,65532997";
    findRunsByIndex();
    EXPECT_EQ(candidates(), expected);
    findRunsByScan();
    EXPECT_EQ(candidates(), expected);
}

// Refreshes that keep coverage: after k tokens are settled the next refresh
// keeps what was covered of the positions still pending, also when the ring
// wrapped in between; with the prefix given up it rebuilds.
TEST(SyndromeIndex, RefreshKeepsPendingEntries) {
    struct Step {
        uint32_t first;  // start of the first window
        int32_t settled;
        int32_t depth2;  // depth of the second refresh
    } const steps[] = {
        {1, 100, 250},     // no wrap
        {900, 150, 250},   // the start crosses the end of the ring
        {900, 0, 600},     // nothing settled: all entries copied, extended
        {1, 700, 250},     // more settled than indexed: rebuilt
        {500, 300, 1000},  // extended to the whole window
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("first " + std::to_string(step.first) + ", settled " +
                     std::to_string(step.settled));
        Arrays arrays(1000);
        TokenSource tokens(step.first, 30);
        oldSide.start = oldSide.next = step.first;
        fill(oldSide, tokens, 1000);
        oldSide.blockStart = oldSide.start;
        oldSide.refreshIndex(theComparison, 250);
        EXPECT_EQ(oldSide.indexCount, 501);
        EXPECT_EQ(oldSide.indexLimit, 501);
        expectIndexFromStart(oldSide);

        settle(oldSide, step.settled);
        EXPECT_EQ(oldSide.indexPrefix, std::max(0, 501 - step.settled));
        fill(oldSide, tokens, 1000);
        oldSide.blockStart = oldSide.start;
        oldSide.refreshIndex(theComparison, step.depth2);
        EXPECT_EQ(oldSide.indexCount,
                  std::max(std::min(2 * step.depth2 + 1, 1000), 501 - step.settled));
        expectIndexFromStart(oldSide);
    }
}

// The two checks of the index bookkeeping stop the program with their line
// numbers when the prefix does not fit the entries.
TEST(SyndromeIndexDeathTest, BrokenBookkeepingStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Arrays arrays(1000);
    TokenSource tokens(3, 10);
    fill(oldSide, tokens, 1000);
    oldSide.blockStart = oldSide.start;
    oldSide.refreshIndex(theComparison, 250);

    // Settled tokens without lowering the prefix: fewer entries are still
    // pending than the prefix claims.
    SideBuffer moved = oldSide;
    moved.start += 100;
    moved.pending -= 100;
    moved.blockStart = moved.start;
    EXPECT_DEATH(
        {
            oldSide = moved;
            oldSide.refreshIndex(theComparison, 250);
        },
        "Assertion failed: .*, file BRELLIAN, line 1031");

    // Nothing settled, but the prefix and the entry count disagree.
    SideBuffer shrunk = oldSide;
    shrunk.indexPrefix = 200;
    EXPECT_DEATH(
        {
            oldSide = shrunk;
            oldSide.refreshIndex(theComparison, 250);
        },
        "Assertion failed: .*, file BRELLIAN, line 1046");
}

}  // namespace
