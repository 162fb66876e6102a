#include "engine/BlockMatcher.h"

#include <algorithm>

#include "common/SharedState.h"
#include "engine/Comparison.h"
#include "engine/MemoryPlan.h"
#include "engine/SideBuffer.h"
#include "engine/SyndromeIndex.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"

namespace {

// Equal tokens from (a at i, b at j) on, at most cap of them.
int32_t runLength(const BlockView& a, int32_t i, const BlockView& b, int32_t j, int32_t cap) {
    int32_t length = 0;
    while (length < cap && a.at(i + length) == b.at(j + length))
        ++length;
    return length;
}

// The run search of the current depth: through the indexes when both are
// valid and cover the frontier, else by the direct scan. A side's index is
// built once the depth reaches indexDepth and extended when the frontier
// reaches the extent it was built for.
void findRuns(Comparison& c, int32_t depth) {
    for (SideBuffer* side : {&c.oldSide, &c.newSide})
        if (!side->indexValid && depth >= indexDepth)
            side->refreshIndex(c, depth);
    if (!c.oldSide.indexValid || !c.newSide.indexValid) {
        findRunsByScan(c);
        return;
    }
    for (SideBuffer* side : {&c.oldSide, &c.newSide}) {
        const int64_t frontier = static_cast<int64_t>(side->blockStart) - side->start + depth;
        if (frontier >= side->indexLimit && side->indexCount < side->pending)
            side->refreshIndex(c, depth);
    }
    // The scans that run at this depth and the positions each searches.
    const bool firstScan = depth < c.newSide.blockCount;
    const bool secondScan = depth > 0 && depth < c.oldSide.blockCount;
    const bool covered =
        (!firstScan || indexCovers(c.oldSide, std::min(c.oldSide.blockCount - 1, depth))) &&
        (!secondScan || indexCovers(c.newSide, std::min(c.newSide.blockCount - 1, depth)));
    if (covered)
        findRunsByIndex(c);
    else
        findRunsByScan(c);
}

// Chooses among the candidates the one with the highest merit over the
// accepted matches it crosses. Returns its number, 0 when none wins; place
// receives the number of the last accepted match wholly before it.
int32_t chooseCandidate(const Comparison& c, int32_t& place) {
    int32_t winner = 0;
    int64_t bestMerit = 0;
    for (int32_t k = 1; k <= c.matcher.candidateCount; ++k) {
        const MatchRecord& candidate = c.matchCandidates[k];
        int32_t a = c.matcher.acceptedCount;
        int32_t largestCrossed = 0;
        bool dropped = false;
        for (; a >= 1; --a) {
            const MatchRecord& r = c.matchList[a];
            if (r.oldPos + r.length - 1 < candidate.oldPos && r.newPos + r.length - 1 < candidate.newPos)
                break;
            if (r.score >= candidate.score) {
                dropped = true;
                break;
            }
            largestCrossed = std::max(largestCrossed, r.score);
        }
        if (dropped)
            continue;
        const int64_t merit = static_cast<int64_t>(candidate.score) - largestCrossed;
        if (merit > bestMerit) {
            bestMerit = merit;
            winner = k;
            place = a;
        }
    }
    return winner;
}

bool startsLine(const BlockView& side, int32_t relative) {
    return side.flags[side.slot(relative)] & wordLineStart;
}

bool endsLine(const BlockView& side, int32_t relative) {
    return side.flags[side.slot(relative)] & wordLineEnd;
}

// Prefer Lines: trims the accepted match m at its front and back to line
// boundaries that both sides share, never by more than half its length.
void trimToLines(Comparison& c, MatchRecord& m, const BlockView& o, const BlockView& n, int32_t& step) {
    if (!startsLine(o, m.oldPos) && !startsLine(n, m.newPos) && m.length > 1) {
        for (int32_t i = 1; i < m.length; ++i) {
            const bool a = startsLine(o, m.oldPos + i);
            const bool b = startsLine(n, m.newPos + i);
            if (a != b)
                break;
            if (a) {
                if (2 * i <= m.length) {
                    m.length -= i;
                    m.oldPos += i;
                    m.newPos += i;
                    m.score -= i * lineTrimPenalty + i;
                    c.matcher.total -= i;
                }
                break;
            }
        }
    }
    const int32_t oldLast = m.oldPos + m.length - 1;
    const int32_t newLast = m.newPos + m.length - 1;
    if (!endsLine(o, oldLast) && !endsLine(n, newLast) && m.length > 1) {
        for (int32_t i = 1; i < m.length; ++i) {
            const bool a = endsLine(o, oldLast - i);
            const bool b = endsLine(n, newLast - i);
            if (a != b)
                break;
            if (a) {
                if (2 * i <= m.length) {
                    m.length -= i;
                    step = m.length;
                    m.score -= i * lineTrimPenalty;
                    c.matcher.total -= i;
                    c.oldSide.blockLast -= i;
                    c.newSide.blockLast -= i;
                }
                break;
            }
        }
    }
}

// Tries the winner of the current depth against the accepted chain: rejects
// it when the matches it crosses weigh too much against what the chain covers,
// else puts it in place of them. Returns false when it was rejected.
bool acceptWinner(Comparison& c, int32_t winner, int32_t place, const BlockView& o, const BlockView& n,
                  int32_t& step) {
    MatchRecord m = c.matchCandidates[winner];
    int64_t crossedLength = 0;
    for (int32_t a = place + 1; a <= c.matcher.acceptedCount; ++a)
        crossedLength += c.matchList[a].length;
    // 64-bit: both products pass 2^32 once blocks and runs are long.
    if (crossedLength > 0 &&
        2 * crossedLength * c.matcher.total >
            static_cast<int64_t>(m.length) *
                (static_cast<int64_t>(c.oldSide.blockLast) + c.newSide.blockLast + 2)) {
        step = m.length;
        return false;
    }
    const MatchRecord& prev = c.matchList[place];
    const int64_t shift = static_cast<int64_t>(m.newPos) - m.oldPos;
    const int64_t prevShift = static_cast<int64_t>(prev.newPos) - prev.oldPos;
    m.displacement = (shift > prevShift ? shift - prevShift : prevShift - shift) + prev.displacement;
    c.matcher.displacement = m.displacement;
    c.matcher.total += static_cast<int32_t>(m.length - crossedLength);
    c.matcher.acceptedCount = place + 1;
    step = m.length;
    c.oldSide.blockLast = m.oldPos + m.length - 1;
    c.newSide.blockLast = m.newPos + m.length - 1;
    if (settings.preferLinesIndex)
        trimToLines(c, m, o, n, step);
    c.matchList[place + 1] = m;
    return true;
}

bool searchGoesDeeper(const Comparison& c) {
    const int64_t total2 = 2 * static_cast<int64_t>(c.matcher.total);
    return total2 <= static_cast<int64_t>(c.oldSide.blockLast) + c.widths.widestLine ||
           total2 <= static_cast<int64_t>(c.newSide.blockLast) + c.widths.widestLine ||
           c.widths.widestLine + c.matcher.displacement >= c.matcher.total ||
           settings.forceDeepSearchIndex;
}

// Marks the anchors: the accepted matches at least as long as the average.
// Leaves blockLast absolute and the blocks empty.
void finishBlock(Comparison& c, const BlockView& o, const BlockView& n) {
    c.maxDepth = std::max(c.maxDepth, c.matcher.depth);
    const int32_t count = c.matcher.acceptedCount;
    const int32_t threshold = count >= 2 ? (c.matcher.total + count - 1) / count : 0;
    for (int32_t a = 1; a <= count; ++a) {
        const MatchRecord& r = c.matchList[a];
        if (r.length < threshold)
            continue;
        for (int32_t t = 0; t < r.length; ++t) {
            o.flags[o.slot(r.oldPos + t)] |= wordMatched;
            n.flags[n.slot(r.newPos + t)] |= wordMatched;
        }
        c.oldSide.blockLast = r.oldPos + r.length - 1;
        c.newSide.blockLast = r.newPos + r.length - 1;
    }
    for (SideBuffer* side : {&c.oldSide, &c.newSide}) {
        if (c.matcher.total > 0)
            side->blockLast += static_cast<int32_t>(side->blockStart);
        else
            side->blockLast = static_cast<int32_t>(side->blockNext) - 1;
        side->blockCount = 0;
    }
    c.matcher.found = c.matcher.total > 0 ? 1 : 0;
}

}  // namespace

void beginRunSearch(Comparison& c) {
    c.matcher.bestLength = 0;
    c.matcher.candidateCount = 0;
    c.matcher.fifthTie = 0;
}

void offerRun(Comparison& c, int32_t oldPos, int32_t newPos, int32_t length) {
    if (length < c.matcher.bestLength)
        return;
    if (length > c.matcher.bestLength) {
        c.matcher.bestLength = length;
        c.matcher.candidateCount = 0;
    }
    if (++c.matcher.candidateCount == 5) {
        // A fifth tie: from now on only a longer run counts.
        ++c.matcher.bestLength;
        c.matcher.candidateCount = 0;
        c.matcher.fifthTie = 1;
        return;
    }
    MatchRecord& candidate = c.matchCandidates[c.matcher.candidateCount];
    candidate.oldPos = oldPos;
    candidate.newPos = newPos;
    candidate.length = c.matcher.bestLength;
    candidate.score = c.matcher.bestLength * lengthWeight - oldPos - newPos;
    candidate.displacement = 0;
}

void closeRunSearch(Comparison& c) {
    if (c.matcher.candidateCount == 0 && c.matcher.fifthTie)
        c.matcher.candidateCount = 4;
}

void findRunsByScan(Comparison& c) {
    const BlockView o(c.oldSide);
    const BlockView n(c.newSide);
    const int32_t depth = c.matcher.depth;
    beginRunSearch(c);
    if (depth < n.count) {
        const Syndrome s = n.at(depth);
        const int32_t last = std::min(o.count - 1, depth);
        for (int32_t i = 0; i <= last; ++i) {
            if (o.at(i) != s)
                continue;
            const int32_t cap = std::min(o.count - i, n.count - depth);
            if (cap >= c.matcher.bestLength)
                offerRun(c, i, depth, runLength(o, i, n, depth, cap));
        }
    }
    if (depth > 0 && depth < o.count) {
        const Syndrome s = o.at(depth);
        const int32_t last = std::min(n.count - 1, depth);
        for (int32_t j = 0; j <= last; ++j) {
            if (n.at(j) != s)
                continue;
            const int32_t cap = std::min(n.count - j, o.count - depth);
            if (cap >= c.matcher.bestLength)
                offerRun(c, depth, j, runLength(n, j, o, depth, cap));
        }
    }
    closeRunSearch(c);
}

void matchBlock(Comparison& c) {
    const BlockView o(c.oldSide);
    const BlockView n(c.newSide);
    c.matcher = MatcherState{};
    c.oldSide.blockLast = 0;
    c.newSide.blockLast = 0;
    c.matchList[0] = MatchRecord{};

    for (;;) {
        int32_t step = 1;
        findRuns(c, c.matcher.depth);
        if (c.matcher.candidateCount > 0) {
            int32_t place = 0;
            const int32_t winner = chooseCandidate(c, place);
            if (winner != 0 && acceptWinner(c, winner, place, o, n, step) &&
                c.matcher.acceptedCount >= listCapacity)
                break;
        }
        if (abortKey.load(std::memory_order_relaxed) == escapeKey || c.abortComparison) {
            c.abortComparison = 1;
            c.oldSide.indexPrefix = 0;
            c.newSide.indexPrefix = 0;
            break;
        }
        if (!searchGoesDeeper(c))
            break;
        c.matcher.depth += step;
        if (c.matcher.depth >= c.oldSide.blockCount && c.matcher.depth >= c.newSide.blockCount)
            break;
    }
    finishBlock(c, o, n);
}

void matchBlock() {
    matchBlock(theComparison);
}

void findRunsByScan() {
    findRunsByScan(theComparison);
}
