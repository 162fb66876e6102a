#pragma once
// The block matcher: aligns the blocks of a comparison's two sides (oldSide,
// newSide) and marks the tokens of the anchors, the runs of equal Syndromes
// that both sides share in the same order, with the matched bit in the flag
// rings.
//
// A greedy search over an expanding frontier: at depth D it finds the longest
// runs that start at D in one side and at or before D in the other, accepts
// the best one that does not clash with what it has accepted, and goes deeper
// until the accepted chain covers enough of both blocks.

#include <cstdint>

// The weights of a match's score: each token of its length counts
// lengthWeight, ahead of its positions; each token trimmed off its end to
// line bounds costs lineTrimPenalty, and one off its start one more.
inline constexpr int32_t lengthWeight = 32768;
inline constexpr int32_t lineTrimPenalty = 16384;

// A candidate or accepted match. Positions are relative to the blocks.
struct MatchRecord {
    int32_t oldPos = 0;
    int32_t newPos = 0;
    int32_t length = 0;
    // length x lengthWeight - oldPos - newPos, less trimming penalties.
    int32_t score = 0;
    // Sum of the shift changes along the accepted chain up to and including
    // this match. 64-bit: over a long chain the sum passes 2^31.
    int64_t displacement = 0;
};

// The working state of one matchBlock call; rebuilt by every call.
struct MatcherState {
    int32_t bestLength = 0;     // best run length at the current depth
    int32_t depth = 0;          // the depth D
    int32_t candidateCount = 0; // entries used in matchCandidates
    int32_t fifthTie = 0;       // a fifth tie emptied the candidate list
    int32_t acceptedCount = 0;  // entries used in matchList
    int32_t total = 0;          // sum of the accepted lengths
    int64_t displacement = 0;   // that of the last accepted match
    int32_t found = 0;          // 1 when the call accepted anything
};

struct Comparison;

// Matches the blocks set up in the comparison's oldSide and newSide
// (blockStart, blockCount, blockNext). Leaves blockLast of both sides
// absolute (the end of the last anchor, or blockNext - 1 when nothing
// matched), blockCount 0, and matcher.found set or clear. The accepted
// matches go to matchList, the deepest depth to maxDepth.
void matchBlock(Comparison& comparison);
// The same on the program's comparison.
void matchBlock();

// The direct run search at the current depth: fills matchCandidates,
// candidateCount and bestLength.
void findRunsByScan(Comparison& comparison);
void findRunsByScan();

// Starts a run search at the current depth: no best length, no candidates.
void beginRunSearch(Comparison& comparison);

// Offers the run (oldPos, newPos) of the given length to the candidate list
// of the current depth; both run searches offer their runs through it.
void offerRun(Comparison& comparison, int32_t oldPos, int32_t newPos, int32_t length);

// Ends a run search: when a fifth tie emptied the list and nothing came after
// it, the four tied runs stored stay the candidates.
void closeRunSearch(Comparison& comparison);
