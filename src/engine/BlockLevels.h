#pragma once
// The k-gram levels through which the index search walks one side's block.
//
// A run can reach the best length found so far only where its first k tokens
// equal those of the searched run, for any k up to that length. The walk of
// one scan therefore goes through the positions of the block that start with
// the same k tokens, k the widest level not above the best length, and moves
// up a level whenever the best length grows past the next width. Where a
// token's group holds a tenth of all positions (";" or "("), the groups of a
// few tokens are a few hundred times smaller, and the positions they skip are
// those that the cheap reject would have dropped.
//
// A level groups the relative positions of one side's block by a hash of
// their first k tokens: a bucket per hash value, each in increasing position
// order. Unequal k-grams that share a bucket or a hash are told apart by
// comparing the tokens, so a collision costs time, never a result. The hash
// of the first level is the token itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/Syndrome.h"
#include "engine/SideBuffer.h"

// In a namespace of their own: the header reaches files that have names of
// their own for levels and hashes.
namespace block_levels {

struct LevelShape {
    int32_t width;        // tokens of a k-gram
    int32_t left, right;  // the levels whose hashes at i and i + left width it combines
};
inline constexpr LevelShape levelShapes[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {4, 1, 1}, {6, 3, 1}};
inline constexpr int32_t levelCount = sizeof levelShapes / sizeof levelShapes[0];
inline constexpr int32_t widestLevel = levelShapes[levelCount - 1].width;

// The widest level whose k-grams are no longer than length (the first level
// when length is below 2).
inline int32_t levelFor(int32_t length) {
    int32_t l = levelCount - 1;
    while (l > 0 && levelShapes[l].width > length)
        --l;
    return l;
}

inline uint32_t mixHash(uint32_t a, uint32_t b) {
    uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
}

// The hash of level l of the k-gram from relative position at.
inline uint32_t gramHash(const BlockView& side, int32_t at, int32_t l) {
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
    std::vector<int32_t> entryOf;      // where each covered position is in entries
    uint32_t shift = 0;                // bucket of a hash: its top bits

    uint32_t bucketOf(uint32_t hash) const { return (hash * 0x9E3779B1u) >> shift; }
};

// The levels of one side's block, for the relative positions 0 .. covered - 1.
// A level is built the first time a walk needs it. The arrays are reserved
// for a whole ring at the first use, so that building never allocates.
struct BlockLevels {
    const Syndrome* syndromes = nullptr;
    uint32_t blockStart = 0;
    int32_t blockCount = -1;
    int32_t covered = 0;
    int32_t reach = 0;     // positions whose tokens the k-grams read
    int32_t reserved = 0;  // the ring size the arrays are reserved for
    Level level[levelCount];

    bool serves(const SideBuffer& side, int32_t last) const {
        return syndromes == side.syndromes && blockStart == side.blockStart &&
               blockCount == side.blockCount && last < covered;
    }
    // Starts over for the block of side, to cover at least 0 .. last. False
    // when the arrays cannot be had.
    bool cover(const SideBuffer& side, int32_t last);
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

}  // namespace block_levels
