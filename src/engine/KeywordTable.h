#pragma once
// Keyword entries and their compiled form. The entries (keywordPool,
// keywordCount, keywordOffset, keywordLength, keywordAttributes and the
// replacements) and the compiled table (keywordText, replacementText,
// replacementSyndrome and the token arrays) live in the settings block;
// compileKeywords turns the first into the second.

#include <cstdint>

// The fields of a keyword entry's attribute word: each holds the 0-based
// index of the choice in the keyword editor's list.
enum KeywordType : uint16_t { keywordCollection = 0, keywordPhrase = 1 };
enum KeywordAction : uint16_t {
    actionIgnore = 0,
    actionPrune = 1,
    actionGraft = 2,
    actionReplace = 3,
    actionHibernate = 4,
    actionWakeup = 5,
    actionMask = 6,
    actionZap = 7,
    actionAwake = 8,
};
enum KeywordWildcards : uint16_t { wildcardsNo = 0, wildcardsTight = 1, wildcardsLoose = 2 };
enum KeywordPosition : uint16_t { positionAny = 0, positionFirst = 1, positionLast = 2 };

inline KeywordType keywordTypeOf(uint16_t attributes) { return KeywordType(attributes & 0x3); }
inline KeywordAction keywordActionOf(uint16_t attributes) { return KeywordAction((attributes >> 2) & 0x1F); }
inline KeywordWildcards keywordWildcardsOf(uint16_t attributes) { return KeywordWildcards((attributes >> 7) & 0x7); }
inline KeywordPosition keywordPositionOf(uint16_t attributes) { return KeywordPosition((attributes >> 10) & 0x7); }

// Builds an attribute word from its fields.
inline uint16_t keywordAttributesOf(KeywordType type, KeywordAction action, KeywordWildcards wildcards,
                                    KeywordPosition position) {
    return uint16_t(type | action << 2 | wildcards << 7 | position << 10);
}

// Entries 1..maxKeywordEntries, tokens 1..maxKeywordTokens.
inline constexpr int32_t maxKeywordEntries = 29;
inline constexpr int32_t maxKeywordTokens = 59;

struct CharacterTables;

// Rebuilds the compiled keyword table and secondPassNeeded from the settings.
// Uses the character tables of the comparison readers, so it runs after they
// were reset. On too many tokens it leaves "Too many keyword tokens" in the
// message line and keeps the tokens compiled so far. Without tables: those
// of the program's comparison.
void compileKeywords(const CharacterTables& tables);
void compileKeywords();

// The 1-based keyword entry that covers an offset into keywordText when that
// entry has wildcards enabled (TIGHT or LOOSE); else 0.
int32_t wildcardKeywordAt(int32_t offset);
