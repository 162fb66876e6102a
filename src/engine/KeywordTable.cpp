/*
 * Turns the keyword entries of the settings into tokens and runs that can be matched against split
 * words. The pools are first copied and, if capitals are ignored, folded; replacement Syndromes
 * and tokens are taken from these copies. Tokens are cut with the character tables passed in, then
 * grouped into runs from the last one back. The results land in the settings block, and the order
 * matters because later steps read what earlier ones stored.
 */
#include "engine/KeywordTable.h"

#include "common/CompareIgnoringCase.h"
#include "common/MessageLine.h"
#include "common/Syndrome.h"
#include "engine/CharacterTables.h"
#include "engine/Comparison.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t poolSize = sizeof settings.keywordPool;
constexpr int32_t replacementPoolSize = sizeof settings.replacementPool;

int32_t entryCount() { return std::clamp(settings.keywordCount, 0, maxKeywordEntries); }

// An entry's span of the pool, cut to the pool.
struct Span {
    int32_t begin = 0;
    int32_t end = 0;
};

Span entrySpan(int32_t entry) {
    int32_t begin = std::clamp(settings.keywordOffset[entry], 0, poolSize);
    int32_t length = std::clamp(settings.keywordLength[entry], 0, poolSize);
    // An entry that starts 4 bytes before the pool's end with length 10 gets a span of 4.
    return {begin, std::min(begin + length, poolSize)};
}

bool isWildcardCharacter(char c) { return c == '*' || c == '?' || c == '#' || c == '\\'; }

void computeReplacementSyndrome(int32_t entry) {
    int32_t offset = std::clamp(settings.replacementOffset[entry], 0, replacementPoolSize);
    int32_t length = std::clamp(settings.replacementLength[entry], 0, replacementPoolSize - offset);
    settings.replacementSyndrome[entry] =
        static_cast<int32_t>(computeSyndrome(settings.replacementText + offset, length));
}

}  // namespace

// The first entry whose span holds the offset decides, even if a later one covers it too; an
// offset between entries gives 0.
int32_t wildcardKeywordAt(int32_t offset) {
    for (int32_t e = 1, n = entryCount(); e <= n; ++e) {
        Span span = entrySpan(e);
        if (offset >= span.begin && offset < span.end)
            return keywordWildcardsOf(settings.keywordAttributes[e]) != wildcardsNo ? e : 0;
    }
    return 0;
}

void compileKeywords(const CharacterTables& tables) {
    SettingsBlock& s = settings;
    // Only a start value: the run loop at the end can still raise it to 1.
    s.secondPassNeeded =
        (s.verifyMatchesIndex || s.ignoreBlankLinesIndex || (s.excludeColumnCount != 0 && s.comparisonTypeIndex != 0))
            ? 1
            : 0;

    // Later code indexes the copies by the size of the pools, so each copy must be as large as its
    // pool.
    std::memcpy(s.keywordText, s.keywordPool, sizeof s.keywordText);
    std::memcpy(s.replacementText, s.replacementPool, sizeof s.replacementText);
    if (s.ignoreCapitalizationIndex) {
        for (char& c : s.keywordText)
            c = foldCase(c);
        for (char& c : s.replacementText)
            c = foldCase(c);
    }

    // K: the keyword text as the splitter sees a line; M: its delimiter
    // marks. Both end in a blank, so every scan below stops.
    char k[poolSize + 1];
    char m[poolSize + 1];
    for (int32_t i = 0; i < poolSize; ++i) {
        k[i] = static_cast<char>(tables.translateTable[static_cast<unsigned char>(s.keywordText[i])]);
        m[i] = static_cast<char>(tables.delimiterMask[static_cast<unsigned char>(k[i])]);
    }
    k[poolSize] = ' ';
    m[poolSize] = ' ';
    // An escaped character takes the class of its backslash in wildcard
    // entries, so an escaped delimiter stays in one token with it.
    for (int32_t i = 0; i + 1 < poolSize; ++i) {
        if (k[i] != '\\')
            continue;
        // The backslash takes the mark of the character after it: in \, with the comma marked X,
        // both are X and stay in one token.
        if (k[i + 1] != ' ' && k[i + 1] != '\0' && wildcardKeywordAt(i))
            m[i] = m[i + 1];
        ++i;  // the character after a backslash is never a backslash itself
    }

    const int32_t entries = entryCount();
    for (int32_t e = 1; e <= entries; ++e)
        computeReplacementSyndrome(e);

    int32_t count = 0;
    bool full = false;
    for (int32_t e = 1; e <= entries && !full; ++e) {
        const Span span = entrySpan(e);
        for (int32_t pos = span.begin;;) {
            while (pos < span.end && (k[pos] == ' ' || k[pos] == '\0'))
                ++pos;
            if (pos >= span.end)
                break;
            int32_t end = pos + 1;
            // A token is either a stretch of X marks or one free of them: ab,,c with the comma
            // marked X gives ab, then ,, and then c.
            if (m[pos] == 'X') {
                while (end < span.end && m[end] == 'X')
                    ++end;
            } else {
                while (end < span.end && k[end] != ' ' && k[end] != '\0' && m[end] != 'X')
                    ++end;
            }
            const uint16_t attributes = s.keywordAttributes[e];
            // With TIGHT, a piece touching the last token joins it when a wildcard character
            // stands at the seam: a*,b with the comma marked X gives a*, and b. The touching test
            // must come before k[pos - 1], as it ensures that pos is at least 1.
            const bool join = count > 0 && keywordWildcardsOf(attributes) == wildcardsTight &&
                              s.tokenEntry[count] == e &&
                              s.tokenOffset[count] + s.tokenLength[count] == pos &&
                              (isWildcardCharacter(k[pos]) || isWildcardCharacter(k[pos - 1]));
            if (join) {
                s.tokenLength[count] += end - pos;
                s.tokenSyndrome[count] =
                    static_cast<int32_t>(computeSyndrome(k + s.tokenOffset[count], s.tokenLength[count]));
            } else {
                if (count == maxKeywordTokens) {
                    setMessageLine("Too many keyword tokens");
                    full = true;
                    break;
                }
                ++count;
                s.tokenOffset[count] = pos;
                s.tokenLength[count] = end - pos;
                s.tokenSyndrome[count] = static_cast<int32_t>(computeSyndrome(k + pos, end - pos));
                s.tokenEntry[count] = e;
                s.tokenAttributes[count] = attributes;
            }
            pos = end;
        }
    }
    s.tokenCount = count;

    // Runs, from the last token back: a PHRASE entry is one run of all its
    // tokens; a COLLECTION entry one run per group of touching tokens.
    int32_t run = 0;
    for (int32_t t = count; t >= 1; --t) {
        ++run;
        // Each token gets the count from itself to its run's end, so a phrase of three stores 3,
        // 2, 1; the keyword phase reads the head's and steps over the rest.
        s.runLength[t] = run;
        // Such runs can hide words, and only the second readers give hidden words their codes.
        if (s.keywordProcessingIndex && (run > 1 || keywordActionOf(s.tokenAttributes[t]) != actionReplace))
            s.secondPassNeeded = 1;
        if (t > 1) {
            const bool otherEntry = s.tokenEntry[t - 1] != s.tokenEntry[t];
            const bool apart = s.tokenOffset[t - 1] + s.tokenLength[t - 1] != s.tokenOffset[t];
            if (otherEntry || (keywordTypeOf(s.tokenAttributes[t]) == keywordCollection && apart))
                run = 0;
        }
    }
}

void compileKeywords() {
    compileKeywords(theComparison.tables);
}
