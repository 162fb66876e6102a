#include "engine/SyndromeIndex.h"

#include <algorithm>

#include "common/InternalCheck.h"
#include "engine/BlockLevels.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/MemoryPlan.h"

using namespace block_levels;

namespace {

// The walk of one scan: the positions of the searched block up to last that
// can start a run of the tokens of `other` from depth, in increasing order,
// each offered as a run against those tokens. oldFirst says which side the
// searched block is.
class IndexScan {
public:
    IndexScan(Comparison& c, const BlockView& s, const BlockView& other, int32_t depth, int32_t last, bool oldFirst)
        : c_(c), s_(s), other_(other), depth_(depth), last_(last), oldFirst_(oldFirst) {}

    // The walk, from the level of the best length up. levels must cover last;
    // otherLevels may know the hashes of the k-grams of `other`.
    void walk(BlockLevels& levels, const SideBuffer& otherSide, const BlockLevels& otherLevels) const {
        // In a register of its own across the calls that offer runs.
        Comparison& c = c_;
        int32_t l = levelFor(c.matcher.bestLength);
        if (other_.count - depth_ < levelShapes[l].width)
            return;  // every cap is below the best length
        const Level* level = &levels.ensure(s_, l);
        uint32_t key = keyOf(otherSide, otherLevels, l);
        const int32_t* bounds = &level->bucketStart[level->bucketOf(key)];
        const LevelEntry* e = level->entries.data() + bounds[0];
        const LevelEntry* end = level->entries.data() + bounds[1];
        while (e != end) {
            const LevelEntry entry = *e++;
            if (entry.hash != key) {
                if (entry.position > last_)
                    return;
                continue;
            }
            const int32_t length = tryRun(c, entry.position, l > 0);
            if (length < 0)
                return;
            const int32_t wider = levelFor(c.matcher.bestLength);
            if (wider == l)
                continue;
            if (other_.count - depth_ < levelShapes[wider].width)
                return;
            // On in the wider level's group of the key, after this position.
            l = wider;
            level = &levels.ensure(s_, l);
            key = keyOf(otherSide, otherLevels, l);
            bounds = &level->bucketStart[level->bucketOf(key)];
            const LevelEntry* entries = level->entries.data();
            end = entries + bounds[1];
            if (length >= levelShapes[l].width) {
                // The run is as long as the level's k-grams, so its position
                // is in the group.
                e = entries + level->entryOf[size_t(entry.position)] + 1;
            } else {
                // A fifth tie raised the best length past the run. The
                // positions before it that hold the key's k-gram were all
                // offered in the level below, and none reached the new best
                // length, so the group has none; what is skipped here are
                // other k-grams that share the bucket.
                e = entries + bounds[0];
                while (e != end && e->position <= entry.position)
                    ++e;
            }
        }
    }

private:
    // Tries the run at relative position i, and offers it when it reaches the
    // best length. Returns its length when offered, 0 when dropped, and -1
    // when the walk ends here: i lies beyond last, or its cap is below the
    // best length (later positions have smaller caps). checkFirst compares
    // the first token too, where the walk does not already know it to be
    // equal.
    int32_t tryRun(Comparison& c, int32_t i, bool checkFirst) const {
        if (i > last_)
            return -1;
        const int32_t cap = std::min(s_.count - i, other_.count - depth_);
        const int32_t best = c.matcher.bestLength;
        if (cap < best)
            return -1;
        // Cheap reject: a difference in the first best tokens drops the run.
        for (int32_t offset = best - 1; offset >= 1; --offset)
            if (s_.at(i + offset) != other_.at(depth_ + offset))
                return 0;
        if (checkFirst && s_.at(i) != other_.at(depth_))
            return 0;
        int32_t length = std::max(best, 1);
        while (length < cap && s_.at(i + length) == other_.at(depth_ + length))
            ++length;
        if (oldFirst_)
            offerRun(c, i, depth_, length);
        else
            offerRun(c, depth_, i, length);
        return length;
    }

    // The hash of level l of the k-gram of `other` at depth.
    uint32_t keyOf(const SideBuffer& otherSide, const BlockLevels& otherLevels, int32_t l) const {
        bool known = false;
        const uint32_t key = otherLevels.knownHash(otherSide, depth_, l, known);
        return known ? key : gramHash(other_, depth_, l);
    }

    Comparison& c_;
    const BlockView& s_;
    const BlockView& other_;
    int32_t depth_;
    int32_t last_;
    bool oldFirst_;
};

}  // namespace

void SideBuffer::refreshIndex(Comparison& c, int32_t depth) {
    // A refresh of an index that is not valid follows every change of the
    // tokens in the ring (the driver marks the index not valid after each
    // window), so the levels built from the old tokens are given up here.
    if (!indexValid)
        for (BlockLevels* levels : {&c.oldLevels, &c.newLevels})
            if (levels->syndromes == syndromes)
                levels->blockCount = -1;
    const int32_t ring = ringSize;
    // A gap block starts behind the window's start; the index then reaches
    // as far past the gap's own start as it would past a window's.
    const int64_t blockOffset = std::max<int64_t>(0, static_cast<int64_t>(blockStart) - start);
    indexLimit = static_cast<int32_t>(
        std::max<int64_t>(std::min<int64_t>(blockOffset + 2 * static_cast<int64_t>(depth) + 1, ring),
                          indexPrefix));
    const int32_t n = std::max(std::min(indexLimit, pending), indexPrefix);

    // The positions covered at the last refresh that are still pending. They
    // were the slot values b0 .. b0 + indexCount - 1; re-based to the current
    // start (less a ring where the ring wrapped), those that lie within the
    // pending tokens are kept, and they must be exactly the prefix.
    int32_t kept = 0;
    if (indexPrefix > 0) {
        if (static_cast<uint32_t>(indexBase) == start) {
            kept = indexCount;
        } else {
            const int64_t s0 = start % static_cast<uint32_t>(ring);
            const int64_t b0 = indexBase % ring;
            const int64_t first = s0 < b0 ? b0 - ring : b0;
            const int64_t from = std::max(first, s0);
            const int64_t to = std::min(first + indexCount, s0 + pending);
            kept = static_cast<int32_t>(std::max<int64_t>(to - from, 0));
            MARBLISK_CHECK(kept == indexPrefix, "kept == indexPrefix", 1031);
        }
    }
    // With the new positions indexPrefix .. n - 1 from start, the index covers
    // n positions.
    const int32_t count = kept + (n - indexPrefix);
    MARBLISK_CHECK(count == n, "count == n", 1046);

    indexCount = n;
    indexBase = static_cast<int32_t>(start);
    indexPrefix = n;
    indexValid = 1;
}

uint32_t tokenPairHash(uint32_t first, uint32_t second) {
    return mixHash(first, second);
}

bool indexCovers(const SideBuffer& side, int32_t last) {
    if (last < 0)
        return true;
    const int64_t offset = static_cast<int64_t>(side.blockStart) - side.indexBase;
    return offset >= 0 && offset + last < side.indexCount;
}

void findRunsByIndex(Comparison& c) {
    const BlockView o(c.oldSide);
    const BlockView n(c.newSide);
    const int32_t depth = c.matcher.depth;
    const bool firstScan = depth < n.count;
    const bool secondScan = depth > 0 && depth < o.count;
    const int32_t oldLast = std::min(o.count - 1, depth);
    const int32_t newLast = std::min(n.count - 1, depth);
    BlockLevels& oldLevels = c.oldLevels;
    BlockLevels& newLevels = c.newLevels;
    // Without room for the levels, the direct scan finds the same runs.
    if ((firstScan && !oldLevels.serves(c.oldSide, oldLast) && !oldLevels.cover(c.oldSide, oldLast)) ||
        (secondScan && !newLevels.serves(c.newSide, newLast) && !newLevels.cover(c.newSide, newLast))) {
        findRunsByScan(c);
        return;
    }
    beginRunSearch(c);
    if (firstScan)
        IndexScan(c, o, n, depth, oldLast, true).walk(oldLevels, c.newSide, newLevels);
    if (secondScan)
        IndexScan(c, n, o, depth, newLast, false).walk(newLevels, c.oldSide, oldLevels);
    closeRunSearch(c);
}

void findRunsByIndex() {
    findRunsByIndex(theComparison);
}
