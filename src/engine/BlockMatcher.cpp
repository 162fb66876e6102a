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

constexpr int32_t escapeKey = 27;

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
void findRuns(int32_t depth) {
    for (SideBuffer* side : {&oldSide, &newSide})
        if (!side->indexValid && depth >= indexDepth)
            side->refreshIndex(depth);
    if (!oldSide.indexValid || !newSide.indexValid) {
        findRunsByScan();
        return;
    }
    for (SideBuffer* side : {&oldSide, &newSide}) {
        const int64_t frontier = static_cast<int64_t>(side->blockStart) - side->start + depth;
        if (frontier >= side->indexLimit && side->indexCount < side->pending)
            side->refreshIndex(depth);
    }
    // The scans that run at this depth and the positions each searches.
    const bool firstScan = depth < newSide.blockCount;
    const bool secondScan = depth > 0 && depth < oldSide.blockCount;
    const bool covered =
        (!firstScan || indexCovers(oldSide, std::min(oldSide.blockCount - 1, depth))) &&
        (!secondScan || indexCovers(newSide, std::min(newSide.blockCount - 1, depth)));
    if (covered)
        findRunsByIndex();
    else
        findRunsByScan();
}

// Chooses among the candidates the one with the highest merit over the
// accepted matches it crosses. Returns its number, 0 when none wins; place
// receives the number of the last accepted match wholly before it.
int32_t chooseCandidate(int32_t& place) {
    int32_t winner = 0;
    int64_t bestMerit = 0;
    for (int32_t k = 1; k <= matcher.candidateCount; ++k) {
        const MatchRecord& c = matchCandidates[k];
        int32_t a = matcher.acceptedCount;
        int32_t largestCrossed = 0;
        bool dropped = false;
        for (; a >= 1; --a) {
            const MatchRecord& r = matchList[a];
            if (r.oldPos + r.length - 1 < c.oldPos && r.newPos + r.length - 1 < c.newPos)
                break;
            if (r.score >= c.score) {
                dropped = true;
                break;
            }
            largestCrossed = std::max(largestCrossed, r.score);
        }
        if (dropped)
            continue;
        const int64_t merit = static_cast<int64_t>(c.score) - largestCrossed;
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
void trimToLines(MatchRecord& m, const BlockView& o, const BlockView& n, int32_t& step) {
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
                    m.score -= i * 16384 + i;
                    matcher.total -= i;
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
                    m.score -= i * 16384;
                    matcher.total -= i;
                    oldSide.blockLast -= i;
                    newSide.blockLast -= i;
                }
                break;
            }
        }
    }
}

// Tries the winner of the current depth against the accepted chain: rejects
// it when the matches it crosses weigh too much against what the chain covers,
// else puts it in place of them. Returns false when it was rejected.
bool acceptWinner(int32_t winner, int32_t place, const BlockView& o, const BlockView& n,
                  int32_t& step) {
    MatchRecord m = matchCandidates[winner];
    int64_t crossedLength = 0;
    for (int32_t a = place + 1; a <= matcher.acceptedCount; ++a)
        crossedLength += matchList[a].length;
    // 64-bit: both products pass 2^32 once blocks and runs are long.
    if (crossedLength > 0 &&
        2 * crossedLength * matcher.total >
            static_cast<int64_t>(m.length) *
                (static_cast<int64_t>(oldSide.blockLast) + newSide.blockLast + 2)) {
        step = m.length;
        return false;
    }
    const MatchRecord& prev = matchList[place];
    const int64_t shift = static_cast<int64_t>(m.newPos) - m.oldPos;
    const int64_t prevShift = static_cast<int64_t>(prev.newPos) - prev.oldPos;
    m.displacement = (shift > prevShift ? shift - prevShift : prevShift - shift) + prev.displacement;
    matcher.displacement = m.displacement;
    matcher.total += static_cast<int32_t>(m.length - crossedLength);
    matcher.acceptedCount = place + 1;
    step = m.length;
    oldSide.blockLast = m.oldPos + m.length - 1;
    newSide.blockLast = m.newPos + m.length - 1;
    if (settings.preferLinesIndex)
        trimToLines(m, o, n, step);
    matchList[place + 1] = m;
    return true;
}

bool searchGoesDeeper() {
    const int64_t total2 = 2 * static_cast<int64_t>(matcher.total);
    return total2 <= static_cast<int64_t>(oldSide.blockLast) + widestLine ||
           total2 <= static_cast<int64_t>(newSide.blockLast) + widestLine ||
           widestLine + matcher.displacement >= matcher.total ||
           settings.forceDeepSearchIndex;
}

// Marks the anchors: the accepted matches at least as long as the average.
// Leaves blockLast absolute and the blocks empty.
void finishBlock(const BlockView& o, const BlockView& n) {
    maxDepth = std::max(maxDepth, matcher.depth);
    const int32_t count = matcher.acceptedCount;
    const int32_t threshold = count >= 2 ? (matcher.total + count - 1) / count : 0;
    for (int32_t a = 1; a <= count; ++a) {
        const MatchRecord& r = matchList[a];
        if (r.length < threshold)
            continue;
        for (int32_t t = 0; t < r.length; ++t) {
            o.flags[o.slot(r.oldPos + t)] |= wordMatched;
            n.flags[n.slot(r.newPos + t)] |= wordMatched;
        }
        oldSide.blockLast = r.oldPos + r.length - 1;
        newSide.blockLast = r.newPos + r.length - 1;
    }
    for (SideBuffer* side : {&oldSide, &newSide}) {
        if (matcher.total > 0)
            side->blockLast += static_cast<int32_t>(side->blockStart);
        else
            side->blockLast = static_cast<int32_t>(side->blockNext) - 1;
        side->blockCount = 0;
    }
    matcher.found = matcher.total > 0 ? 1 : 0;
}

}  // namespace

void beginRunSearch() {
    matcher.bestLength = 0;
    matcher.candidateCount = 0;
    matcher.fifthTie = 0;
}

void offerRun(int32_t oldPos, int32_t newPos, int32_t length) {
    if (length < matcher.bestLength)
        return;
    if (length > matcher.bestLength) {
        matcher.bestLength = length;
        matcher.candidateCount = 0;
    }
    if (++matcher.candidateCount == 5) {
        // A fifth tie: from now on only a longer run counts.
        ++matcher.bestLength;
        matcher.candidateCount = 0;
        matcher.fifthTie = 1;
        return;
    }
    MatchRecord& c = matchCandidates[matcher.candidateCount];
    c.oldPos = oldPos;
    c.newPos = newPos;
    c.length = matcher.bestLength;
    c.score = matcher.bestLength * 32768 - oldPos - newPos;
    c.displacement = 0;
}

void closeRunSearch() {
    if (matcher.candidateCount == 0 && matcher.fifthTie)
        matcher.candidateCount = 4;
}

void findRunsByScan() {
    const BlockView o(oldSide);
    const BlockView n(newSide);
    const int32_t depth = matcher.depth;
    beginRunSearch();
    if (depth < n.count) {
        const Syndrome s = n.at(depth);
        const int32_t last = std::min(o.count - 1, depth);
        for (int32_t i = 0; i <= last; ++i) {
            if (o.at(i) != s)
                continue;
            const int32_t cap = std::min(o.count - i, n.count - depth);
            if (cap >= matcher.bestLength)
                offerRun(i, depth, runLength(o, i, n, depth, cap));
        }
    }
    if (depth > 0 && depth < o.count) {
        const Syndrome s = o.at(depth);
        const int32_t last = std::min(n.count - 1, depth);
        for (int32_t j = 0; j <= last; ++j) {
            if (n.at(j) != s)
                continue;
            const int32_t cap = std::min(n.count - j, o.count - depth);
            if (cap >= matcher.bestLength)
                offerRun(depth, j, runLength(n, j, o, depth, cap));
        }
    }
    closeRunSearch();
}

void matchBlock() {
    const BlockView o(oldSide);
    const BlockView n(newSide);
    matcher = MatcherState{};
    oldSide.blockLast = 0;
    newSide.blockLast = 0;
    matchList[0] = MatchRecord{};

    for (;;) {
        int32_t step = 1;
        findRuns(matcher.depth);
        if (matcher.candidateCount > 0) {
            int32_t place = 0;
            const int32_t winner = chooseCandidate(place);
            if (winner != 0 && acceptWinner(winner, place, o, n, step) &&
                matcher.acceptedCount >= listCapacity)
                break;
        }
        if (abortKey.load(std::memory_order_relaxed) == escapeKey || abortComparison) {
            abortComparison = 1;
            oldSide.indexPrefix = 0;
            newSide.indexPrefix = 0;
            break;
        }
        if (!searchGoesDeeper())
            break;
        matcher.depth += step;
        if (matcher.depth >= oldSide.blockCount && matcher.depth >= newSide.blockCount)
            break;
    }
    finishBlock(o, n);
}
