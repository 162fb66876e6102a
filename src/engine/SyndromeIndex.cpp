#include "engine/SyndromeIndex.h"

#include <algorithm>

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

// The run search of one scan through the index of `searched`: the positions
// of its block up to last that hold the token of `other` at depth, in
// increasing order, each offered as a run against the tokens of `other` from
// depth on. oldFirst says which side `searched` is.
void scanIndex(const SideBuffer& searched, const BlockView& s, const BlockView& other,
               int32_t depth, int32_t last, bool oldFirst) {
    const int32_t ring = ringSize;
    const EntryOrder order{searched.syndromes, ring};
    // The position value of the block's relative position 0.
    const int32_t z = searched.indexBase % ring +
                      static_cast<int32_t>(searched.blockStart - static_cast<uint32_t>(searched.indexBase));
    const int32_t wanted = static_cast<int32_t>(other.at(depth));
    const int32_t* first = searched.sortedIndex;
    const int32_t* end = first + searched.indexCount;
    const int32_t* e = std::lower_bound(first, end, 0, [&](int32_t v, int32_t) {
        const int32_t k = order.syndromeOf(v);
        return k < wanted || (k == wanted && v < z);
    });
    for (; e != end && order.syndromeOf(*e) == wanted; ++e) {
        const int32_t i = *e - z;
        if (i > last)
            break;
        const int32_t cap = std::min(s.count - i, other.count - depth);
        if (cap < matcher.bestLength)
            break;  // later entries lie further on and have smaller caps
        const int32_t best = matcher.bestLength;
        bool differs = false;
        for (int32_t offset = best - 1; offset >= 1 && !differs; --offset)
            differs = s.at(i + offset) != other.at(depth + offset);
        if (differs)
            continue;
        int32_t length = std::max(best, 1);
        while (length < cap && s.at(i + length) == other.at(depth + length))
            ++length;
        if (oldFirst)
            offerRun(i, depth, length);
        else
            offerRun(depth, i, length);
    }
}

}  // namespace

void SideBuffer::refreshIndex(int32_t depth) {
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
    std::sort(scratch + kept, scratch + n, order);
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
        scanIndex(oldSide, o, n, depth, std::min(o.count - 1, depth), true);
    if (depth > 0 && depth < o.count)
        scanIndex(newSide, n, o, depth, std::min(n.count - 1, depth), false);
    closeRunSearch();
}
