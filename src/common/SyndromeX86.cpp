#include "common/SyndromeX86.h"

#include "common/SyndromeSteps.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <array>

namespace {

using namespace syndrome_detail;

// For each 8-bit mask of kept bytes, the shuffle that gathers those bytes of
// an 8-byte half at its start, in order; the rest of the shuffle is 0x80
// (a zero byte).
constexpr std::array<uint64_t, 256> buildGatherTable() {
    std::array<uint64_t, 256> t{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        uint64_t shuffle = 0;
        unsigned k = 0;
        for (unsigned i = 0; i < 8; ++i)
            if (mask & (1u << i))
                shuffle |= uint64_t(i) << (8 * k++);
        for (; k < 8; ++k)
            shuffle |= uint64_t(0x80) << (8 * k);
        t[mask] = shuffle;
    }
    return t;
}
constexpr std::array<uint64_t, 256> gatherTable = buildGatherTable();

// The SSSE3 way: sixteen bytes at a time, the blanks and TABs found by two
// compares, the kept bytes gathered by one shuffle per half.
__attribute__((target("ssse3,popcnt"))) std::size_t gatherKeptSsse3(unsigned char* out, const unsigned char* p,
                                                                    std::size_t n) {
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i tab = _mm_set1_epi8(0x09);
    std::size_t kept = 0;
    std::size_t i = 0;
    // Each half's eight-byte store may reach eight bytes past the kept ones.
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i drop = _mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab));
        const unsigned keep = ~static_cast<unsigned>(_mm_movemask_epi8(drop)) & 0xFFFFu;
        const unsigned low = keep & 0xFFu;
        const unsigned high = keep >> 8;
        // The high half's shuffle points eight bytes further.
        const __m128i shuffle = _mm_set_epi64x(static_cast<long long>(gatherTable[high] + 0x0808080808080808ull),
                                               static_cast<long long>(gatherTable[low]));
        const __m128i gathered = _mm_shuffle_epi8(v, shuffle);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kept), gathered);
        kept += static_cast<std::size_t>(_mm_popcnt_u32(low));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + kept), _mm_unpackhi_epi64(gathered, gathered));
        kept += static_cast<std::size_t>(_mm_popcnt_u32(high));
    }
    return kept + gatherKept(out + kept, p + i, n - i);
}

__attribute__((target("ssse3,popcnt"))) Syndrome ssse3Syndrome(const char* text, int32_t length) {
    return syndromeByBlocks(text, length, gatherKeptSsse3);
}

}  // namespace

std::vector<SyndromeMethod> x86SyndromeMethods() {
    std::vector<SyndromeMethod> methods;
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt"))
        methods.push_back({"ssse3", ssse3Syndrome});
    return methods;
}

#else

std::vector<SyndromeMethod> x86SyndromeMethods() {
    return {};
}

#endif
