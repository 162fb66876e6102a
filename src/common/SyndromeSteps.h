#pragma once
// The steps that every way of computing the Syndrome shares: one byte, eight
// bytes at a time over a text without blanks and TABs, and the byte loop that
// skips them.

#include "common/Syndrome.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The state from which n zero bytes lead to the state h: one zero byte maps
// h to (h << 8) ^ table[h >> 24], a one-to-one map, undone here by trying
// each top byte.
constexpr uint32_t stateBefore(uint32_t h, int n) {
    for (; n > 0; --n)
        for (uint32_t top = 0; top < 256; ++top) {
            const uint32_t rest = h ^ tables[0][top];
            if ((rest & 0xFF) == 0) {
                h = (top << 24) | (rest >> 8);
                break;
            }
        }
    return h;
}

constexpr std::array<uint32_t, 9> buildShortStarts() {
    std::array<uint32_t, 9> starts{};
    for (int n = 0; n <= 8; ++n)
        starts[size_t(n)] = stateBefore(0xFFFFFFFFu, 8 - n);
    return starts;
}
// shortStarts[n]: the state that 8 - n zero bytes lead to the start state.
inline constexpr std::array<uint32_t, 9> shortStarts = buildShortStarts();
static_assert(shortStarts[8] == 0xFFFFFFFFu);

// The Syndrome of 1 to 8 bytes (n) without blanks or TABs, in one step and
// without a branch on the length: the bytes are taken as the end of eight
// bytes whose leading zero bytes lead from shortStarts[n] to the start
// state. Eight bytes from p must be readable.
inline uint32_t shortSyndrome(const unsigned char* p, std::size_t n) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    // The first byte on top, the n bytes at the bottom and zero bytes above.
    const uint64_t m = v >> (8 * (8 - n));
    const uint32_t x = shortStarts[n] ^ static_cast<uint32_t>(m >> 32);
    return tables[7][x >> 24] ^ tables[6][(x >> 16) & 0xFF] ^ tables[5][(x >> 8) & 0xFF] ^ tables[4][x & 0xFF] ^
           tables[3][(m >> 24) & 0xFF] ^ tables[2][(m >> 16) & 0xFF] ^ tables[1][(m >> 8) & 0xFF] ^
           tables[0][m & 0xFF];
}

// Bytes compacted per block: the kept bytes of a block are gathered on the
// stack, then taken eight at a time.
inline constexpr std::size_t blockSize = 256;

// The kept bytes of n bytes at p gathered at out without a branch; returns
// how many.
inline std::size_t gatherKept(unsigned char* out, const unsigned char* p, std::size_t n) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out[kept] = p[i];
        kept += !skipped(p[i]);
    }
    return kept;
}

// The Syndrome block by block: gather(out, p, n) gathers the kept bytes of
// n bytes (at most blockSize) at out, which has room for blockSize + 8
// bytes, and returns how many.
template <class Gather>
[[gnu::always_inline]] inline uint32_t syndromeByBlocks(const char* text, int32_t length, Gather gather) {
    if (length <= 0)
        return 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t h = 0xFFFFFFFFu;
    alignas(16) unsigned char block[blockSize + 8];
    for (std::size_t left = static_cast<std::size_t>(length); left > 0;) {
        const std::size_t n = left < blockSize ? left : blockSize;
        h = stepAll(h, block, gather(block, p, n));
        p += n;
        left -= n;
    }
    return h;
}

}  // namespace syndrome_detail
