#include "engine/SyndromeIndex.h"

#include <algorithm>
#include <new>
#include <vector>

#include "common/InternalCheck.h"
#include "engine/BlockLevels.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/MemoryPlan.h"

using namespace block_levels;

namespace {

// The sort key of an index entry: the Syndrome at its slot as a signed
// number, then the position value itself, which makes every key unique.
struct EntryOrder {
    const Syndrome* syndromes;
    int32_t ring;

    int32_t syndromeOf(int32_t v) const {
        return static_cast<int32_t>(syndromes[v >= ring ? v - ring : v]);
    }
    bool operator()(int32_t a, int32_t b) const {
        const int32_t ka = syndromeOf(a);
        const int32_t kb = syndromeOf(b);
        return ka < kb || (ka == kb && a < b);
    }
};

// The search does not read the sorted index: it walks groups of the block's
// positions, which hold the same runs and far fewer others. The sorted index
// is still refreshed as the depth grows, and what it covers still decides
// whether the search or the direct scan runs.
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

// Sorts the position values v of entries (in increasing order) by the signed
// Syndrome at their slots. The sort is stable, so equal Syndromes keep the
// order of v, and the entries end in the order of the index's key. A radix
// sort on the Syndrome, with the sign bit flipped so that the unsigned order
// of the digits is the signed order; short runs, and any run when its scratch
// cannot be had, go to std::sort.
void sortNewEntries(int32_t* entries, int32_t count, const EntryOrder& order) {
    static std::vector<uint64_t> keyed, spare;
    bool radix = count >= 512;
    if (radix && spare.size() < size_t(count)) {
        try {
            keyed.resize(size_t(count));
            spare.resize(size_t(count));
        } catch (const std::bad_alloc&) {
            radix = false;
        }
    }
    if (!radix) {
        std::sort(entries, entries + count, order);
        return;
    }
    constexpr int digitBits = 11;
    constexpr uint32_t digitMask = (1u << digitBits) - 1;
    static uint32_t histogram[3][digitMask + 2];
    std::fill(&histogram[0][0], &histogram[0][0] + 3 * (digitMask + 2), 0u);
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t key = static_cast<uint32_t>(order.syndromeOf(entries[k])) ^ 0x80000000u;
        keyed[size_t(k)] = uint64_t(key) << 32 | static_cast<uint32_t>(entries[k]);
        for (int d = 0; d < 3; ++d)
            ++histogram[d][((key >> (d * digitBits)) & digitMask) + 1];
    }
    uint64_t* from = keyed.data();
    uint64_t* to = spare.data();
    for (int d = 0; d < 3; ++d) {
        uint32_t* start = histogram[d];
        for (uint32_t b = 1; b <= digitMask + 1; ++b)
            start[b] += start[b - 1];
        const int shift = 32 + d * digitBits;
        for (int32_t k = 0; k < count; ++k)
            to[start[(from[k] >> shift) & digitMask]++] = from[k];
        std::swap(from, to);
    }
    for (int32_t k = 0; k < count; ++k)
        entries[k] = static_cast<int32_t>(static_cast<uint32_t>(from[k]));
}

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
    int32_t* scratch = c.mergeScratch;
    const int32_t s0 = static_cast<int32_t>(start % static_cast<uint32_t>(ring));

    // Keep the entries of positions still pending, in their order.
    int32_t kept = 0;
    if (indexPrefix > 0) {
        if (static_cast<uint32_t>(indexBase) == start) {
            std::copy(sortedIndex, sortedIndex + indexCount, scratch);
            kept = indexCount;
        } else {
            const int32_t b0 = indexBase % ring;
            const int32_t shift = s0 < b0 ? ring : 0;  // the ring wrapped
            for (int32_t k = 0; k < indexCount; ++k) {
                const int32_t v = sortedIndex[k] - shift;
                if (v >= s0 && v - s0 < pending)
                    scratch[kept++] = v;
            }
            MARBLISK_CHECK(kept == indexPrefix, "kept == indexPrefix", 1031);
        }
    }
    int32_t count = kept;
    for (int32_t offset = indexPrefix; offset < n; ++offset)
        scratch[count++] = s0 + offset;
    MARBLISK_CHECK(count == n, "count == n", 1046);

    const EntryOrder order{syndromes, ring};
    sortNewEntries(scratch + kept, n - kept, order);
    std::merge(scratch, scratch + kept, scratch + kept, scratch + n, sortedIndex, order);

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

void SideBuffer::refreshIndex(int32_t depth) {
    refreshIndex(theComparison, depth);
}
