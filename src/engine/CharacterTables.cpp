/*
 * Fills the tables in dependent steps: identity and empty masks, then translation, then the marks,
 * and last the forms derived from them. Marking reads the finished translateTable to skip blanks,
 * and the derived forms read both that table and the masks, so neither step can move earlier.
 */
#include "engine/CharacterTables.h"

namespace {

bool isLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// Marks every character of a setting in a mask; bytes that translate to a
// blank are left out.
void markAll(unsigned char* mask, const unsigned char* translateTable, std::string_view characters,
             bool bothCases) {
    for (char ch : characters) {
        auto c = static_cast<unsigned char>(ch);
        if (c == 0 || translateTable[c] == ' ')
            continue;
        mask[c] = 'X';
        if (bothCases && isLower(c))
            mask[c - 'a' + 'A'] = 'X';
        else if (bothCases && isUpper(c))
            mask[c - 'A' + 'a'] = 'X';
    }
}

// Which of the two usual forms translateTable has, if any.
TranslateForm formOfTranslateTable(const unsigned char* translateTable) {
    bool plain = true;
    bool folding = true;
    for (int i = 0; i < 256; ++i) {
        const int same = isControlBlank(i) ? ' ' : i;
        const int folded = isLower(static_cast<unsigned char>(i)) ? i - 'a' + 'A' : same;
        plain &= translateTable[i] == same;
        folding &= translateTable[i] == folded;
    }
    // Both flags cannot hold at once, since 'a' must map to itself for one and to 'A' for the
    // other. A single byte that fits neither clears both.
    return plain ? translatePlain : folding ? translateFolding : translateOther;
}

// The splitter's forms of the masks.
void buildDerivedTables(CharacterTables& t) {
    t.translateForm = formOfTranslateTable(t.translateTable);
    t.anyNumberCharacter = false;
    for (int i = 0; i < 256; ++i) {
        // The test is on the index itself, so a tab (9) gets no breakBlank; only the space it
        // translates to carries the bit.
        t.wordBreak[i] = static_cast<unsigned char>((i == ' ' ? breakBlank : 0) |
                                                    (t.delimiterMask[i] == 'X' ? breakDelimiter : 0));
        t.anyNumberCharacter |= t.numberMask[i] == 'X';
    }
}

}  // namespace

int32_t decimalPointFor(std::string_view numberCharacters) {
    auto comma = numberCharacters.find(',');
    if (comma == std::string_view::npos)
        return 1;
    auto point = numberCharacters.find('.');
    // "," gives 0 and ".," gives 0 (point 0 < comma 1), but ",." gives 1.
    return (point == std::string_view::npos || point < comma) ? 0 : 1;
}

void buildCharacterTables(CharacterTables& t, const CharacterTableSettings& settings, ReaderMode mode,
                          int32_t& decimalPoint) {
    for (int i = 0; i < 256; ++i) {
        t.translateTable[i] = static_cast<unsigned char>(i);
        t.delimiterMask[i] = ' ';
        t.numberMask[i] = ' ';
    }
    if (settings.ignoreCapitalization && mode != displayPass)
        for (int c = 'a'; c <= 'z'; ++c)
            t.translateTable[c] = static_cast<unsigned char>(c - 'a' + 'A');
    for (int c = 0; c < 256; ++c)
        if (isControlBlank(c))
            t.translateTable[c] = ' ';
    // In startupReset the masks stay blank and decimalPoint keeps the caller's value.
    if (mode != startupReset) {
        if (settings.pgmType)
            markAll(t.delimiterMask, t.translateTable, settings.delimiters, settings.ignoreCapitalization);
        markAll(t.numberMask, t.translateTable, settings.numberCharacters, settings.ignoreCapitalization);
        decimalPoint = decimalPointFor(settings.numberCharacters);
    }
    // Needed in every mode, or wordBreak and translateForm would still describe the previous
    // build.
    buildDerivedTables(t);
}
