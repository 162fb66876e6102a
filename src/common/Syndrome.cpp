#include "common/Syndrome.h"

#include <cstring>

namespace {

using syndrome_detail::tables;

inline uint32_t stepByte(uint32_t h, unsigned char b) {
    return (h << 8) ^ tables[0][(b ^ (h >> 24)) & 0xFF];
}

// True when any of the eight bytes of w is a blank or a TAB.
inline bool holdsBlankOrTab(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    uint64_t blanks = w ^ (ones * 0x20);
    uint64_t tabs = w ^ (ones * 0x09);
    return (((blanks - ones) & ~blanks) | ((tabs - ones) & ~tabs)) & highs;
}

}  // namespace

Syndrome computeSyndrome(const char* text, int32_t length) {
    if (length <= 0)
        return 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + length;
    uint32_t h = 0xFFFFFFFFu;
    // Eight bytes at a time while a chunk holds no blank or TAB; a chunk that
    // does is taken byte by byte, skipping them.
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (holdsBlankOrTab(w)) {
            for (int i = 0; i < 8; ++i)
                if (p[i] != 0x20 && p[i] != 0x09)
                    h = stepByte(h, p[i]);
        } else {
            uint32_t x = h ^ (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
            h = tables[7][x >> 24] ^ tables[6][(x >> 16) & 0xFF] ^ tables[5][(x >> 8) & 0xFF] ^
                tables[4][x & 0xFF] ^ tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^
                tables[0][p[7]];
        }
        p += 8;
    }
    for (; p < end; ++p)
        if (*p != 0x20 && *p != 0x09)
            h = stepByte(h, *p);
    return h;
}
