#pragma once
// The Syndrome: the 32-bit checksum by which the engine compares words and
// lines. A CRC-32 with the polynomial 0x04C11DB7, most significant bit first,
// starting from 0xFFFFFFFF with no final inversion, that skips blanks (0x20)
// and TABs (0x09). So texts that differ only in blanks and tabs agree, and a
// text of blanks only has the value of an empty text, 0xFFFFFFFF. The same
// function gives the parameter file's check value and a file name's identity.

#include <array>
#include <cstdint>
#include <span>

using Syndrome = uint32_t;

namespace syndrome_detail {
constexpr uint32_t crcPolynomial = 0x04C11DB7u;

constexpr std::array<std::array<uint32_t, 256>, 8> buildTables() {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t h = b << 24;
        for (int step = 0; step < 8; ++step)
            h = (h & 0x80000000u) ? (h << 1) ^ crcPolynomial : (h << 1);
        t[0][b] = h;
    }
    // t[k][b]: the CRC of byte b followed by k zero bytes, for taking eight
    // bytes per step.
    for (int k = 1; k < 8; ++k)
        for (uint32_t b = 0; b < 256; ++b)
            t[k][b] = (t[k - 1][b] << 8) ^ t[0][t[k - 1][b] >> 24];
    return t;
}
inline constexpr auto tables = buildTables();
}  // namespace syndrome_detail

// The byte table of the CRC: entry b is b << 24 put through eight shift steps.
inline constexpr const std::array<uint32_t, 256>& crcTable = syndrome_detail::tables[0];

// The Syndrome of the first length bytes of text; 0xFFFFFFFF for a length of
// zero or less.
Syndrome computeSyndrome(const char* text, int32_t length);

// One way of computing the Syndrome. Every way gives the same value for
// every text; they differ only in speed.
struct SyndromeMethod {
    const char* name;
    Syndrome (*compute)(const char* text, int32_t length);
};

// The ways this processor can run, the portable one first and the one that
// computeSyndrome takes last.
std::span<const SyndromeMethod> syndromeMethods();
