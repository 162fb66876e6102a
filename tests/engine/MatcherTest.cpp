#include "engine/BlockMatcher.h"

#include "MatcherTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/SharedState.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"
#include "engine/SyndromeIndex.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

namespace {

using Arrays = MatcherArrays;

Syndrome tokenSyndrome(char c) { return uint32_t(uint8_t(c)) * 0x9E3779B1u; }

// Loads text into side as its pending window from position first: one token
// per character, '/' ends a line (so the next token starts one).
void load(SideBuffer& side, const std::string& text, uint32_t first = 1) {
    side.start = first;
    side.next = first;
    side.pending = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '/')
            continue;
        const uint32_t slot = side.next % uint32_t(ringSize);
        side.syndromes[slot] = tokenSyndrome(text[k]);
        uint8_t f = 0;
        if (k == 0 || text[k - 1] == '/')
            f |= wordLineStart;
        if (k + 1 == text.size() || text[k + 1] == '/')
            f |= wordLineEnd;
        side.flags[slot] = f;
        ++side.next;
        ++side.pending;
    }
    side.lastSettled = first;
}

// Takes the whole pending window as the block, as the driver does for a
// window's main block.
void takeWindow(SideBuffer& side) {
    side.blockCount = side.pending;
    side.blockStart = side.start;
    side.blockNext = side.next;
    side.blockLast = int32_t(side.lastSettled);
}

// '#' for each token of the window with the matched bit, '.' for the others.
std::string marks(const SideBuffer& side) {
    std::string s;
    for (uint32_t p = side.start; p < side.next; ++p)
        s += (side.flags[p % uint32_t(ringSize)] & wordMatched) ? '#' : '.';
    return s;
}

struct Run {
    int32_t oldPos, newPos, length;
    bool operator==(const Run&) const = default;
};

std::vector<Run> accepted() {
    std::vector<Run> runs;
    for (int32_t a = 1; a <= matcher.acceptedCount; ++a)
        runs.push_back({matchList[a].oldPos, matchList[a].newPos, matchList[a].length});
    return runs;
}

// "(a,b,c)", appended piece by piece.
std::string triple(int32_t a, int32_t b, int32_t c) {
    std::string s(1, '(');
    s += std::to_string(a);
    s += ',';
    s += std::to_string(b);
    s += ',';
    s += std::to_string(c);
    s += ')';
    return s;
}

std::string describe(const std::vector<Run>& runs) {
    std::string s;
    for (const Run& r : runs)
        s += triple(r.oldPos, r.newPos, r.length);
    return s;
}

struct Case {
    const char* name;
    const char* oldText;
    const char* newText;
    int32_t preferLines;
    int32_t forceDeep;
    std::vector<Run> runs;   // the accepted chain at the end
    const char* oldMarks;    // anchors
    const char* newMarks;
    int32_t oldLast;         // blockLast afterwards (absolute)
    int32_t newLast;
    int32_t depth;           // the depth at which the search ended
};

TEST(Matcher, ScenarioTable) {
    const Case cases[] = {
        {"identical windows are one anchor found at depth 0", "abcdefgh", "abcdefgh", 0, 0,
         {{0, 0, 8}}, "########", "########", 8, 8, 0},
        {"no common syndrome searches to the end", "abc", "xyz", 0, 0, {}, "...", "...", 3, 3, 3},
        {"no common syndrome, unequal sizes", "abcde", "xy", 0, 0, {}, ".....", "..", 5, 2, 5},
        {"empty old side settles the new window", "", "abc", 0, 0, {}, "", "...", 0, 3, 3},
        {"empty new side settles the old window", "abcd", "", 0, 0, {}, "....", "", 4, 0, 4},
        // A one-token run at (5,0) is accepted first; the ten-token run at
        // (0,6) crosses it, outscores it, passes the rejection test and
        // replaces it.
        {"a crossing move replaces the shorter match", "0123456789", "5pqrst0123456789", 0, 0,
         {{0, 6, 10}}, "##########", "......##########", 10, 16, 6},
        // "abcd" and "efgh" are accepted; "VWXYZ" at (0,14) crosses both with
        // a higher score, but 2 x 8 x 8 > 5 x (13 + 8 + 2): rejected, and the
        // depth jumps by its length past the end.
        {"a crossing move against a dense chain is rejected", "VWXYZabcd1efgh",
         "abcd2efghQRSTUVWXYZ", 0, 1, {{5, 0, 4}, {10, 5, 4}}, ".....####.####",
         "####.####..........", 14, 9, 19},
        // The chain (0,0,4) (5,5,2) (8,8,1): the average 7/3 rounds up to 3, so
        // only the first is an anchor, and blockLast follows it.
        {"only matches of at least the average length are anchors", "abcd1ef2g", "abcd3ef4g", 0, 1,
         {{0, 0, 4}, {5, 5, 2}, {8, 8, 1}}, "####.....", "####.....", 4, 4, 9},
        // Prefer Lines: the run "abcde" starts inside a line in both files;
        // both have a line start one token later, so one token goes.
        {"prefer lines trims the front to a shared line start", "Pa/bcde", "Qa/bcde", 1, 0,
         {{2, 2, 4}}, "..####", "..####", 6, 6, 1},
        {"without prefer lines the run stays whole", "Pa/bcde", "Qa/bcde", 0, 0, {{1, 1, 5}},
         ".#####", ".#####", 6, 6, 1},
        {"a line start three tokens into a run of five is more than half", "Pabc/de", "Qabc/de",
         1, 0, {{1, 1, 5}}, ".#####", ".#####", 6, 6, 1},
        // Exactly half: the trim is allowed; the step stays 4, so the depth
        // goes from 1 to 5, the end of both blocks.
        {"a line start at half the run trims it to the half", "Pab/cd", "Qab/cd", 1, 0,
         {{3, 3, 2}}, "...##", "...##", 5, 5, 5},
        {"a line start in only one file stops the front trim", "Pa/bcde", "Qab/cde", 1, 0,
         {{1, 1, 5}}, ".#####", ".#####", 6, 6, 1},
        {"prefer lines trims the back to a shared line end", "abcd/eX", "abcd/eY", 1, 0,
         {{0, 0, 4}}, "####..", "####..", 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrays arrays(64);
        settings.preferLinesIndex = c.preferLines;
        settings.forceDeepSearchIndex = c.forceDeep;
        load(oldSide, c.oldText);
        load(newSide, c.newText);
        takeWindow(oldSide);
        takeWindow(newSide);
        matchBlock();
        EXPECT_EQ(describe(accepted()), describe(c.runs));
        EXPECT_EQ(marks(oldSide), c.oldMarks);
        EXPECT_EQ(marks(newSide), c.newMarks);
        EXPECT_EQ(oldSide.blockLast, c.oldLast);
        EXPECT_EQ(newSide.blockLast, c.newLast);
        EXPECT_EQ(matcher.depth, c.depth);
        EXPECT_EQ(matcher.found, c.runs.empty() ? 0 : 1);
        EXPECT_EQ(oldSide.blockCount, 0);
        EXPECT_EQ(newSide.blockCount, 0);
        EXPECT_EQ(abortComparison, 0);
    }
}

// A full accepted list ends the call at once, even where the stop rule (here
// Force Deep Search) would go on; the anchors come from what was accepted.
TEST(Matcher, FullListEndsTheCall) {
    Arrays arrays(64);
    listCapacity = 2;
    settings.forceDeepSearchIndex = 1;
    load(oldSide, "abcd1ef2g");
    load(newSide, "abcd3ef4g");
    takeWindow(oldSide);
    takeWindow(newSide);
    matchBlock();
    EXPECT_EQ(describe(accepted()), "(0,0,4)(5,5,2)");
    EXPECT_EQ(matcher.depth, 5);
    EXPECT_EQ(marks(oldSide), "####.....");
    EXPECT_EQ(oldSide.blockLast, 4);
    EXPECT_GE(maxDepth, 5);
}

// The rejection test with long runs: old = W A 1 B, new = A 2 B Q W, with A
// and B of 24000 tokens and W of 24002. A and B are accepted; W crosses both
// with a higher score. 2 x E x total = 8 x 24000^2 exceeds 2^32; computed in
// full it is above length x (old blockLast + new blockLast + 2), so W is
// rejected (in 32 bits it would wrap below and W would replace the chain).
TEST(Matcher, RejectionOfLongRunsDoesNotWrap) {
    const int32_t a = 24000, w = a + 2;
    Arrays arrays(100000);
    settings.forceDeepSearchIndex = 1;
    auto run = [](std::vector<Syndrome>& text, uint32_t first, int32_t count) {
        for (int32_t k = 0; k < count; ++k)
            text.push_back((first + uint32_t(k)) * 0x9E3779B1u);
    };
    std::vector<Syndrome> oldText, newText;
    run(oldText, 1, w);          // W
    run(oldText, 100000, a);     // A
    run(oldText, 400000, 1);     // 1
    run(oldText, 200000, a);     // B
    run(newText, 100000, a);     // A
    run(newText, 400001, 1);     // 2
    run(newText, 200000, a);     // B
    run(newText, 300000, w);     // Q
    run(newText, 1, w);          // W
    for (auto [side, text] : {std::pair{&oldSide, &oldText}, std::pair{&newSide, &newText}}) {
        for (Syndrome t : *text) {
            side->syndromes[side->next % uint32_t(ringSize)] = t;
            ++side->next;
            ++side->pending;
        }
        takeWindow(*side);
    }
    matchBlock();
    EXPECT_EQ(describe(accepted()), describe({{w, 0, a}, {w + a + 1, a + 1, a}}));
    EXPECT_EQ(matcher.depth, 2 * w + 2 * a + 1);
    EXPECT_EQ(oldSide.blockLast, w + 2 * a + 1);
}

std::string candidates() {
    std::string s = "best ";
    s += std::to_string(matcher.bestLength);
    s += ':';
    for (int32_t k = 1; k <= matcher.candidateCount; ++k) {
        s += ' ';
        s += triple(matchCandidates[k].oldPos, matchCandidates[k].newPos, matchCandidates[k].length);
    }
    return s;
}

// Ties at one depth: the first four tied runs stay the candidates after a
// fifth; a run one longer found later at the same depth still takes over.
// Both run searches must agree.
TEST(Matcher, TiedRunsAtOneDepth) {
    struct TieCase {
        const char* name;
        const char* oldText;
        const char* newText;
        int32_t depth;
        int32_t oldCount;  // the old block's size; -1: the whole window
        const char* expected;
    } const cases[] = {
        {"six ties keep the first four", "abXabYabZabWabVabU", "0123456789cdefghiab!", 17, -1,
         "best 3: (0,17,2) (3,17,2) (6,17,2) (9,17,2)"},
        {"a longer run after the fifth tie wins", "abXabYabZabWabVabc", "0123456789defghijabc", 17, -1,
         "best 3: (15,17,3)"},
        {"four ties are kept as they are", "abXabYabZabW", "0123456789cdab!", 12, -1,
         "best 2: (0,12,2) (3,12,2) (6,12,2) (9,12,2)"},
        {"the pair (D, D) is visited by both scans", "xxxxxab", "yyyyyab", 5, -1,
         "best 2: (5,5,2) (5,5,2)"},
        // The old block is "ab" of the window "abab": the run ends with it.
        {"runs end at the end of a block", "abab", "zzabab", 2, 2, "best 2: (0,2,2)"},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        Arrays arrays(64);
        load(oldSide, c.oldText);
        load(newSide, c.newText);
        takeWindow(oldSide);
        takeWindow(newSide);
        if (c.oldCount >= 0)
            oldSide.blockCount = c.oldCount;
        matcher.depth = c.depth;
        findRunsByScan();
        EXPECT_EQ(candidates(), c.expected) << "direct scan";
        oldSide.refreshIndex(theComparison, c.depth);
        newSide.refreshIndex(theComparison, c.depth);
        findRunsByIndex();
        EXPECT_EQ(candidates(), c.expected) << "index";
    }
}

// Escape seen before the first depth step: the call ends after depth 0, what
// depth 0 accepted still becomes an anchor, and the index prefixes are given
// up. A set abortComparison (from an earlier block) has the same effect.
TEST(Matcher, EscapeEndsAfterOneDepthStep) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "abortKey" : "abortComparison");
        Arrays arrays(64);
        settings.forceDeepSearchIndex = 1;
        load(oldSide, "abcXdef");
        load(newSide, "abcYdef");
        takeWindow(oldSide);
        takeWindow(newSide);
        oldSide.indexPrefix = 5;
        newSide.indexPrefix = 5;
        if (variant == 0)
            abortKey = 27;
        else
            abortComparison = 1;
        matchBlock();
        EXPECT_EQ(abortComparison, 1);
        EXPECT_EQ(matcher.depth, 0);
        EXPECT_EQ(describe(accepted()), "(0,0,3)");
        EXPECT_EQ(marks(oldSide), "###....");
        EXPECT_EQ(oldSide.blockLast, 3);
        EXPECT_EQ(oldSide.indexPrefix, 0);
        EXPECT_EQ(newSide.indexPrefix, 0);
        EXPECT_EQ(matcher.found, 1);
    }
}

// Another key code in abortKey is not Escape.
TEST(Matcher, OtherKeysDoNotAbort) {
    Arrays arrays(64);
    abortKey = 13;
    load(oldSide, "abc");
    load(newSide, "xyz");
    takeWindow(oldSide);
    takeWindow(newSide);
    matchBlock();
    EXPECT_EQ(abortComparison, 0);
    EXPECT_EQ(matcher.depth, 3);
}

// Escape pressed on another thread while the search runs deep in two
// unrelated windows: the matcher notices it at its next depth step and ends
// long before the end of the window.
TEST(Matcher, EscapeDuringDeepSearch) {
    const int32_t tokens = 1000000;
    Arrays arrays(tokens);
    for (SideBuffer* side : {&oldSide, &newSide}) {
        const uint32_t salt = side == &oldSide ? 0u : 0x80000000u;
        for (int32_t p = 1; p <= tokens; ++p) {
            side->syndromes[uint32_t(p) % uint32_t(tokens)] = (uint32_t(p) * 2654435761u) >> 1 | salt;
            side->flags[uint32_t(p) % uint32_t(tokens)] = wordLineStart | wordLineEnd;
        }
        side->start = 1;
        side->pending = tokens;
        side->next = tokens + 1;
        takeWindow(*side);
    }
    std::atomic<int> started{0};
    std::thread worker([&] {
        started = 1;
        matchBlock();
    });
    while (!started)
        std::this_thread::yield();
    abortKey = 27;
    worker.join();
    EXPECT_EQ(abortComparison, 1);
    EXPECT_LT(matcher.depth, tokens - 1);
    EXPECT_EQ(matcher.found, 0);
    EXPECT_EQ(oldSide.blockLast, tokens);
}

}  // namespace
