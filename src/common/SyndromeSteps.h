#pragma once
// The steps that every way of computing the Syndrome shares: one byte, eight
// bytes at a time over a text without blanks and TABs, and the byte loop that
// skips them.

#include "common/Syndrome.h"

#include <cstddef>
#include <cstdint>

namespace syndrome_detail {

// Texts up to this length are taken byte by byte: words are mostly short,
// and for them setting up a faster way costs more than it saves.
inline constexpr int32_t shortText = 16;

inline uint32_t stepByte(uint32_t h, unsigned char b) {
    return (h << 8) ^ tables[0][(b ^ (h >> 24)) & 0xFF];
}

inline bool skipped(unsigned char b) {
    return b == 0x20 || b == 0x09;
}

// The CRC of n bytes, all of them taken (none is skipped).
inline uint32_t stepAll(uint32_t h, const unsigned char* p, std::size_t n) {
    for (; n >= 8; n -= 8, p += 8) {
        const uint32_t x = h ^ (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
        h = tables[7][x >> 24] ^ tables[6][(x >> 16) & 0xFF] ^ tables[5][(x >> 8) & 0xFF] ^ tables[4][x & 0xFF] ^
            tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^ tables[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        h = stepByte(h, *p);
    return h;
}

// The CRC of n bytes, skipping blanks and TABs, one byte at a time.
inline uint32_t stepSkipping(uint32_t h, const unsigned char* p, std::size_t n) {
    for (; n > 0; --n, ++p)
        if (!skipped(*p))
            h = stepByte(h, *p);
    return h;
}

// Bytes compacted per block: the kept bytes of a block are gathered on the
// stack, then taken eight at a time.
inline constexpr std::size_t blockSize = 256;

}  // namespace syndrome_detail
