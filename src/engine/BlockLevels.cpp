#include "engine/BlockLevels.h"

#include <algorithm>
#include <new>

#include "engine/MemoryPlan.h"

namespace block_levels {

namespace {

// Buckets for covered positions: about two positions per bucket.
uint32_t bucketBits(int32_t covered) {
    uint32_t bits = 4;
    while ((1u << bits) < static_cast<uint32_t>(covered) / 2)
        ++bits;
    return bits;
}

}  // namespace

// Covers at least the positions 0 .. last, and four times as many where the
// block has them, so that the deeper searches of a block start over only a
// few times.
bool BlockLevels::cover(const SideBuffer& side, int32_t last) {
    blockCount = -1;
    if (reserved < ringSize) {
        try {
            const size_t ring = size_t(ringSize) + widestLevel;
            for (Level& l : level) {
                l.hashes.reserve(ring);
                l.entries.reserve(ring);
                l.entryOf.reserve(ring);
                l.bucketStart.reserve((size_t(1) << bucketBits(ringSize)) + 2);
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        reserved = ringSize;
    }
    syndromes = side.syndromes;
    blockStart = side.blockStart;
    blockCount = side.blockCount;
    covered = static_cast<int32_t>(std::min<int64_t>(
        side.blockCount, std::max<int64_t>(4 * (static_cast<int64_t>(last) + 1), 1024)));
    reach = static_cast<int32_t>(std::min<int64_t>(side.blockCount, int64_t(covered) + widestLevel));
    for (Level& l : level)
        l.built = false;
    return true;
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
    const uint32_t bits = bucketBits(covered);
    to.shift = 32 - bits;
    const size_t buckets = size_t(1) << bits;
    const int32_t count = std::min(grams, covered);
    to.bucketStart.assign(buckets + 2, 0);
    to.entries.resize(static_cast<size_t>(count));
    to.entryOf.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        ++to.bucketStart[to.bucketOf(to.hashes[size_t(i)]) + 2];
    for (size_t b = 2; b < buckets + 2; ++b)
        to.bucketStart[b] += to.bucketStart[b - 1];
    // Positions in increasing order, so each bucket is in that order.
    // bucketStart[b + 1] is the fill cursor of bucket b; filled, it is the
    // bucket's end.
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t h = to.hashes[size_t(i)];
        const int32_t at = to.bucketStart[to.bucketOf(h) + 1]++;
        to.entries[size_t(at)] = {i, h};
        to.entryOf[size_t(i)] = at;
    }
    to.built = true;
    return to;
}

}  // namespace block_levels
