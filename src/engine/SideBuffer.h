#pragma once
// One side (old or new file) of a comparison as the matcher sees it: a ring of
// token Syndromes and flags, the window of pending tokens in it, the block
// being matched, and how far the index search covers the pending tokens.
//
// Positions are absolute token numbers that start at 1 for a comparison; the
// ring slot of position p is p mod ringSize. The arrays are allocated per
// comparison by the main loop with the sizes of the memory plan and handed to
// the two sides; a SideBuffer never owns them.

#include <cstdint>

#include "common/Syndrome.h"
#include "engine/MemoryPlan.h"

struct Comparison;

struct SideBuffer {
    Syndrome* syndromes = nullptr;  // ringSize entries
    uint8_t* flags = nullptr;       // ringSize entries of WordFlags

    int32_t pending = 0;       // tokens read into the ring, not yet written out
    uint32_t start = 1;        // position of the first pending token
    uint32_t next = 1;         // position the next token read will take
    uint32_t lastSettled = 1;  // last position written out (or to be)

    int32_t blockCount = 0;    // tokens of the block being matched
    uint32_t blockStart = 1;   // absolute position of block-relative 0
    uint32_t blockNext = 1;    // next when the block was taken
    // While matching: the relative position of the last token of the latest
    // accepted match. After matching: an absolute position.
    int32_t blockLast = 1;

    int32_t indexCount = 0;    // positions from indexBase the index covers
    int32_t indexBase = 1;     // start at the last refresh of the index
    int32_t indexValid = 0;    // 1 while the index may be used in this window
    int32_t indexLimit = 0;    // extent at which the next refresh is due
    int32_t indexPrefix = 0;   // pending tokens from start already indexed

    int32_t atEnd = 0;         // the reader returned end of file

    // The state at the start of a comparison: nothing pending, positions at 1,
    // no index. The arrays stay attached.
    void reset();

    // Extends what the index covers to at least the positions up to depth
    // from the block's start (and twice that much, to keep refreshes rare),
    // keeping what it covered of the tokens still pending; gives up the
    // comparison's index levels that were built from tokens since changed;
    // sets indexValid.
    void refreshIndex(Comparison& comparison, int32_t depth);
};

// The block of one side as the run searches read it: block-relative positions
// mapped to ring slots without a division per token. Valid for relative
// positions 0 .. ringSize - 1; a block never holds more than ringSize tokens.
struct BlockView {
    const Syndrome* syndromes;
    uint8_t* flags;
    uint32_t base;   // ring slot of relative position 0
    uint32_t ring;
    int32_t count;

    explicit BlockView(const SideBuffer& side)
        : syndromes(side.syndromes), flags(side.flags),
          base(side.blockStart % static_cast<uint32_t>(ringSize)),
          ring(static_cast<uint32_t>(ringSize)), count(side.blockCount) {}

    uint32_t slot(int32_t relative) const {
        uint32_t s = base + static_cast<uint32_t>(relative);
        return s >= ring ? s - ring : s;
    }
    Syndrome at(int32_t relative) const { return syndromes[slot(relative)]; }
};

// The ring slot of an absolute position, by subtraction: positions stay
// within a few rings, so this is quicker than a division.
inline uint32_t ringSlotOf(uint32_t position) {
    const uint32_t ring = static_cast<uint32_t>(ringSize);
    while (position >= ring)
        position -= ring;
    return position;
}
