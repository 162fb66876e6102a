#include "engine/SyndromeIndex.h"

#include <algorithm>
#include <vector>

#include "common/InternalCheck.h"
#include "engine/BlockMatcher.h"
#include "engine/MemoryPlan.h"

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

// A run can reach the best length found so far only where its first k tokens
// equal those of the searched run, for any k up to that length. The walk of
// one scan therefore goes through the positions of the block that start with
// the same k tokens, k the widest level not above the best length, and moves
// up a level whenever the best length grows past the next width. Where the
// sorted index holds every position of one token (";" or "(" stand at a tenth
// of all positions), the groups of a few tokens are a few hundred times
// smaller, and the positions they skip would all have been dropped by the
// cheap reject.
//
// A level groups the relative positions of one side's block by a hash of
// their first k tokens: a bucket per hash value, each in increasing position
// order. Unequal k-grams that share a bucket or a hash are told apart by
// comparing the tokens, so a collision costs time, never a result. The hash
// of the first level is the token itself.
struct LevelShape {
    int32_t width;        // tokens of a k-gram
    int32_t left, right;  // the levels whose hashes at i and i + left width it combines
};
constexpr LevelShape levelShapes[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {4, 1, 1},
                                      {5, 3, 0}, {6, 3, 1}, {8, 3, 3}};
constexpr int32_t levelCount = sizeof levelShapes / sizeof levelShapes[0];
constexpr int32_t widestLevel = levelShapes[levelCount - 1].width;

uint32_t mixHash(uint32_t a, uint32_t b) {
    uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
}

// The hash of level l of the k-gram from relative position at.
uint32_t gramHash(const BlockView& side, int32_t at, int32_t l) {
    if (l == 0)
        return side.at(at);
    const LevelShape& shape = levelShapes[l];
    return mixHash(gramHash(side, at, shape.left),
                   gramHash(side, at + levelShapes[shape.left].width, shape.right));
}

struct LevelEntry {
    int32_t position;  // relative to the block
    uint32_t hash;
};

struct Level {
    bool built = false;
    std::vector<uint32_t> hashes;      // of the k-gram at each position that has one
    std::vector<LevelEntry> entries;   // the covered positions, bucket by bucket
    std::vector<int32_t> bucketStart;  // bucket b: bucketStart[b] .. [b + 1]
    uint32_t shift = 0;                // bucket of a hash: its top bits

    uint32_t bucketOf(uint32_t hash) const { return (hash * 0x9E3779B1u) >> shift; }
};

// The levels of one side's block, for the relative positions 0 .. covered - 1.
// A level is built the first time a walk needs it.
struct BlockLevels {
    const Syndrome* syndromes = nullptr;
    uint32_t blockStart = 0;
    int32_t blockCount = -1;
    int32_t covered = 0;
    int32_t reach = 0;  // positions whose tokens the k-grams read
    Level level[levelCount];

    bool serves(const SideBuffer& side, int32_t last) const {
        return syndromes == side.syndromes && blockStart == side.blockStart &&
               blockCount == side.blockCount && last < covered;
    }
    // Starts over for the block of side, to cover at least 0 .. last.
    void cover(const SideBuffer& side, int32_t last);
    // Level l, built when it is not yet.
    const Level& ensure(const BlockView& view, int32_t l) {
        return level[l].built ? level[l] : build(view, l);
    }
    const Level& build(const BlockView& view, int32_t l);
    // The hash of level l of the k-gram at relative position at, when these
    // levels are those of side's block and have it; else 0 in found.
    uint32_t knownHash(const SideBuffer& side, int32_t at, int32_t l, bool& found) const {
        const Level& from = level[l];
        found = from.built && syndromes == side.syndromes && blockStart == side.blockStart &&
                blockCount == side.blockCount && static_cast<size_t>(at) < from.hashes.size();
        return found ? from.hashes[size_t(at)] : 0;
    }
};

BlockLevels oldLevels, newLevels;

// Covers at least the positions 0 .. last, and four times as many where the
// block has them, so that the deeper searches of a block start over only a
// few times.
void BlockLevels::cover(const SideBuffer& side, int32_t last) {
    syndromes = side.syndromes;
    blockStart = side.blockStart;
    blockCount = side.blockCount;
    covered = static_cast<int32_t>(std::min<int64_t>(
        side.blockCount, std::max<int64_t>(4 * (static_cast<int64_t>(last) + 1), 1024)));
    reach = static_cast<int32_t>(std::min<int64_t>(side.blockCount, int64_t(covered) + widestLevel));
    for (Level& l : level)
        l.built = false;
}

// Builds level l. A k-gram must lie wholly in the block: a position closer
// than k to the block's end is left out of the level, as no run from it can
// reach k tokens.
const Level& BlockLevels::build(const BlockView& view, int32_t l) {
    Level& to = level[l];
    const LevelShape& shape = levelShapes[l];
    const int32_t grams = std::max(0, reach - shape.width + 1);
    to.hashes.resize(static_cast<size_t>(grams));
    if (l == 0) {
        for (int32_t i = 0; i < grams; ++i)
            to.hashes[size_t(i)] = view.at(i);
    } else {
        const std::vector<uint32_t>& a = ensure(view, shape.left).hashes;
        const std::vector<uint32_t>& b = ensure(view, shape.right).hashes;
        const size_t offset = size_t(levelShapes[shape.left].width);
        for (int32_t i = 0; i < grams; ++i)
            to.hashes[size_t(i)] = mixHash(a[size_t(i)], b[size_t(i) + offset]);
    }
    // About two positions per bucket.
    uint32_t bits = 4;
    while ((1u << bits) < static_cast<uint32_t>(covered) / 2)
        ++bits;
    to.shift = 32 - bits;
    const size_t buckets = size_t(1) << bits;
    const int32_t count = std::min(grams, covered);
    to.bucketStart.assign(buckets + 2, 0);
    to.entries.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        ++to.bucketStart[to.bucketOf(to.hashes[size_t(i)]) + 2];
    for (size_t b = 2; b < buckets + 2; ++b)
        to.bucketStart[b] += to.bucketStart[b - 1];
    // Positions in increasing order, so each bucket is in that order.
    // bucketStart[b + 1] is the fill cursor of bucket b; filled, it is the
    // bucket's end.
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t h = to.hashes[size_t(i)];
        to.entries[size_t(to.bucketStart[to.bucketOf(h) + 1]++)] = {i, h};
    }
    to.built = true;
    return to;
}

// The walk of one scan: the positions of the searched block up to last that
// can start a run of the tokens of `other` from depth, in increasing order,
// each offered as a run against those tokens. oldFirst says which side the
// searched block is.
class IndexScan {
public:
    IndexScan(const BlockView& s, const BlockView& other, int32_t depth, int32_t last, bool oldFirst)
        : s_(s), other_(other), depth_(depth), last_(last), oldFirst_(oldFirst) {}

    // Tries the run at relative position i, and offers it when it reaches the
    // best length. False when the walk ends here: i lies beyond last, or its
    // cap is below the best length (later positions have smaller caps).
    // checkFirst compares the first token too, where the walk does not already
    // know it to be equal.
    bool tryRun(int32_t i, bool checkFirst) const {
        if (i > last_)
            return false;
        const int32_t cap = std::min(s_.count - i, other_.count - depth_);
        const int32_t best = matcher.bestLength;
        if (cap < best)
            return false;
        // Cheap reject: a difference in the first best tokens drops the run.
        for (int32_t offset = best - 1; offset >= 1; --offset)
            if (s_.at(i + offset) != other_.at(depth_ + offset))
                return true;
        if (checkFirst && s_.at(i) != other_.at(depth_))
            return true;
        int32_t length = std::max(best, 1);
        while (length < cap && s_.at(i + length) == other_.at(depth_ + length))
            ++length;
        if (oldFirst_)
            offerRun(i, depth_, length);
        else
            offerRun(depth_, i, length);
        return true;
    }

    // The walk; otherLevels may know the hashes of the k-grams of `other`.
    void walk(const SideBuffer& searched, BlockLevels& levels, const SideBuffer& otherSide,
              const BlockLevels& otherLevels) const {
        if (!levels.serves(searched, last_))
            levels.cover(searched, last_);
        int32_t from = 0;  // positions before it are done
        for (;;) {
            int32_t l = levelCount - 1;
            while (l > 0 && levelShapes[l].width > matcher.bestLength)
                --l;
            if (other_.count - depth_ < levelShapes[l].width)
                return;  // every cap is below the best length
            const Level& level = levels.ensure(s_, l);
            bool known = false;
            uint32_t key = otherLevels.knownHash(otherSide, depth_, l, known);
            if (!known)
                key = gramHash(other_, depth_, l);
            const uint32_t bucket = level.bucketOf(key);
            const LevelEntry* e = level.entries.data() + level.bucketStart[bucket];
            const LevelEntry* end = level.entries.data() + level.bucketStart[bucket + 1];
            if (from > 0)
                e = std::lower_bound(e, end, from,
                                     [](const LevelEntry& a, int32_t p) { return a.position < p; });
            const int32_t next = l + 1 < levelCount ? levelShapes[l + 1].width : INT32_MAX;
            for (;; ++e) {
                if (e == end)
                    return;
                if (e->hash != key) {
                    if (e->position > last_)
                        return;
                    continue;
                }
                if (!tryRun(e->position, l > 0))
                    return;
                if (matcher.bestLength >= next)
                    break;
            }
            from = e->position + 1;
        }
    }

private:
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
// of the digits is the signed order; short runs go to std::sort.
void sortNewEntries(int32_t* entries, int32_t count, const EntryOrder& order) {
    if (count < 512) {
        std::sort(entries, entries + count, order);
        return;
    }
    static std::vector<uint64_t> keyed, spare;
    keyed.resize(size_t(count));
    spare.resize(size_t(count));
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
    for (int d = 0; d < 3; ++d) {
        uint32_t* start = histogram[d];
        for (uint32_t b = 1; b <= digitMask + 1; ++b)
            start[b] += start[b - 1];
        const int shift = 32 + d * digitBits;
        for (int32_t k = 0; k < count; ++k) {
            const uint64_t item = keyed[size_t(k)];
            spare[start[(item >> shift) & digitMask]++] = item;
        }
        keyed.swap(spare);
    }
    for (int32_t k = 0; k < count; ++k)
        entries[k] = static_cast<int32_t>(static_cast<uint32_t>(keyed[size_t(k)]));
}

}  // namespace

void SideBuffer::refreshIndex(int32_t depth) {
    // A refresh of an index that is not valid follows every change of the
    // tokens in the ring (the driver marks the index not valid after each
    // window), so the levels built from the old tokens are given up here.
    if (!indexValid)
        for (BlockLevels* levels : {&oldLevels, &newLevels})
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
    int32_t* scratch = mergeScratch;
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

bool indexCovers(const SideBuffer& side, int32_t last) {
    if (last < 0)
        return true;
    const int64_t offset = static_cast<int64_t>(side.blockStart) - side.indexBase;
    return offset >= 0 && offset + last < side.indexCount;
}

void findRunsByIndex() {
    const BlockView o(oldSide);
    const BlockView n(newSide);
    const int32_t depth = matcher.depth;
    beginRunSearch();
    if (depth < n.count)
        IndexScan(o, n, depth, std::min(o.count - 1, depth), true).walk(oldSide, oldLevels, newSide, newLevels);
    if (depth > 0 && depth < o.count)
        IndexScan(n, o, depth, std::min(n.count - 1, depth), false).walk(newSide, newLevels, oldSide, oldLevels);
    closeRunSearch();
}
