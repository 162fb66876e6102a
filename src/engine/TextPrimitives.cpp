/*
 * Rewrites byte strings: maps them through a table, packs number runs into one spelling, and
 * strips or skips blanks. Both forms of translateInto end in finishTranslation, which picks up at
 * the first byte not yet mapped, so the vector loop may stop early and leave the rest to the
 * table. Writing never gets ahead of reading while bytes are mapped or dropped, which lets output
 * and input be the same buffer.
 */
#include "engine/TextPrimitives.h"

#include "engine/CharacterTables.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

char* translateText(char* text, const unsigned char* table) {
    translateInto(text, text, static_cast<int32_t>(std::strlen(text)), table);
    return text;
}

namespace {

// Maps bytes of in to out until a NUL or n bytes; returns how many.
int32_t mapBytes(unsigned char* out, const unsigned char* in, int32_t n, const unsigned char* table) {
    int32_t i = 0;
    // Each byte is read before its own slot is written, so out may equal in.
    for (; i < n && in[i] != 0; ++i)
        out[i] = table[in[i]];
    return i;
}

#if defined(__SSE2__)
// The two usual tables (see TranslateForm) sixteen bytes at a time: the
// control bytes by compares, the letters by a range test. Returns how many
// bytes were mapped: it leaves the sixteen bytes that hold a NUL, and a tail
// of fewer than sixteen, to the byte loop.
int32_t mapUsualTable(unsigned char* out, const unsigned char* in, int32_t n, bool foldCase) {
    const __m128i seven = _mm_set1_epi8(7);
    const __m128i six = _mm_set1_epi8(6);
    const __m128i sub = _mm_set1_epi8(26);
    const __m128i esc = _mm_set1_epi8(27);
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i lowA = _mm_set1_epi8('a');
    const __m128i letters = _mm_set1_epi8(25);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    // Loads stay within n bytes but may reach past a NUL, so all n bytes must be readable.
    for (; i + 16 <= n; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)) != 0)
            return i;  // the byte loop stops at the NUL
        // The subtraction wraps, so one unsigned range test covers 7 to 13: TAB (9) gives 2, which
        // the minimum with 6 leaves unchanged, while 3 wraps to 252 and fails. Bytes 26 and 27 are
        // compared on their own.
        const __m128i fromSeven = _mm_sub_epi8(v, seven);
        const __m128i control = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(fromSeven, six), fromSeven),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, sub), _mm_cmpeq_epi8(v, esc)));
        v = _mm_or_si128(_mm_andnot_si128(control, v), _mm_and_si128(control, blank));
        if (foldCase) {
            // The same range test for 'a' to 'z': 'q' (0x71) gives 16 and flips to 'Q' (0x51),
            // while '{' gives 26, is above 25 and stays.
            const __m128i fromA = _mm_sub_epi8(v, lowA);
            const __m128i lower = _mm_cmpeq_epi8(_mm_min_epu8(fromA, letters), fromA);
            v = _mm_xor_si128(v, _mm_and_si128(lower, caseBit));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
    }
    return i;
}
#endif

}  // namespace

namespace {

// The bytes of input mapped through table from n on, when the first n are
// mapped already; then the blank and the NUL.
int32_t finishTranslation(unsigned char* out, const unsigned char* in, int32_t n, int32_t length,
                          const unsigned char* table) {
    if (n < length && in[n] != 0)
        n += mapBytes(out + n, in + n, length - n, table);
    // Three bytes ending in a non-blank become four plus the NUL, hence the room for length + 2.
    // Empty text gets only the NUL.
    if (n > 0 && out[n - 1] != ' ')
        out[n++] = ' ';
    out[n] = '\0';
    return n;
}

}  // namespace

int32_t translateInto(char* output, const char* input, int32_t length, const unsigned char* table) {
    return finishTranslation(reinterpret_cast<unsigned char*>(output), reinterpret_cast<const unsigned char*>(input),
                             0, length, table);
}

int32_t translateInto(char* output, const char* input, int32_t length, const CharacterTables& tables) {
    auto* out = reinterpret_cast<unsigned char*>(output);
    const auto* in = reinterpret_cast<const unsigned char*>(input);
    int32_t n = 0;
#if defined(__SSE2__)
    // The vector path never looks at translateTable, so translateForm must describe that table
    // exactly; otherwise a byte would map differently in a full block than in the tail.
    if (tables.translateForm != translateOther)
        n = mapUsualTable(out, in, length, tables.translateForm == translateFolding);
#endif
    return finishTranslation(out, in, n, length, tables.translateTable);
}

// Packs the kept characters to the front while counting them and judges the run only at the end,
// so it is rewritten even when the result is 0. For "(12.5)" with decimalPoint 1, '(' writes '-'
// and raises balance, ')' lowers it, and the run becomes "-12.5" plus one blank, a valid number.
int32_t normalizeNumber(char* run, int32_t length, int32_t decimalPoint) {
    const char mark = decimalPoint ? '.' : ',';
    int32_t out = 0;
    int32_t mantissaDigits = 0, exponentDigits = 0, exponentMarks = 0;
    int32_t mantissaSigns = 0, exponentSigns = 0, decimalMarks = 0, balance = 0;
    bool misplaced = false;

    // A sign belongs to the exponent once an exponent mark was seen. It must precede the digits of
    // its part, so "1E-5" passes and "12-" is misplaced; in the mantissa it must also precede the
    // decimal mark.
    auto sign = [&](char written) {
        run[out++] = written;
        if (exponentMarks) {
            ++exponentSigns;
            misplaced |= exponentDigits > 0;
        } else {
            ++mantissaSigns;
            misplaced |= mantissaDigits > 0 || decimalMarks > 0;
        }
    };

    for (int32_t i = 0; i < length; ++i) {
        char c = run[i];
        if (c >= '0' && c <= '9') {
            run[out++] = c;
            ++(exponentMarks ? exponentDigits : mantissaDigits);
        } else if (c == '+' || c == '-') {
            sign(c);
        } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            run[out++] = (c == 'D') ? 'E' : (c == 'd') ? 'e' : c;
            ++exponentMarks;
        } else if (c == mark) {
            run[out++] = c;
            ++decimalMarks;
        } else if (c == '(') {
            ++balance;
            sign('-');
        } else if (c == ')') {
            --balance;
        }
    }
    for (int32_t i = out; i < length; ++i)
        run[i] = ' ';

    // Exponent digits are counted, not valued: "1E0001" fails for having four.
    bool valid = mantissaDigits >= 1 && (exponentMarks == 0 || exponentDigits > 0) && exponentDigits <= 3 &&
                 mantissaSigns <= 1 && exponentSigns <= 1 && exponentMarks <= 1 && decimalMarks <= 1 &&
                 balance == 0 && !misplaced;
    return valid ? 1 : 0;
}

char* removeBlanks(char* text) {
    char* to = text;
    // The write position never passes the read position, so no unread byte is lost.
    for (const char* from = text; *from; ++from)
        if (*from != ' ')
            *to++ = *from;
    *to = '\0';
    return text;
}

const char* skipBlanks(const char* text) {
    while (*text == ' ')
        ++text;
    return *text ? text : nullptr;
}
