#pragma once
// The keyword entries of the settings as the keyword setup edits them:
// entries 1..keywordCount, their texts packed back to back in keywordPool and
// replacementPool, entry 0 a zero sentinel.

#include <cstdint>
#include <string>

inline constexpr int32_t maxKeywordPoolText = 382;
inline constexpr int32_t maxReplacementPoolText = 126;

// One entry as the editor holds it.
struct KeywordEntry {
    std::string keywords;
    std::string replacement;
    uint16_t attributes = 0;
};

// Entry i (1..keywordCount) of the settings.
KeywordEntry loadKeywordEntry(int32_t i);

// Appends a new empty entry with the attributes of the last one (0 when
// there is none); returns its number, or keywordCount when all 29 are used.
int32_t addKeywordEntry();

enum class StoreResult { stored, deleted, outOfKeywordSpace, outOfReplacementSpace };

// Writes the entry as entry i, moving the texts of the entries after it and
// keeping the pools packed. An empty keyword text deletes the entry (the
// later entries move down one number). Nothing changes when a pool would
// overflow.
StoreResult storeKeywordEntry(int32_t i, const KeywordEntry& entry);

// The choice names of an attribute word's fields.
const char* keywordTypeName(uint16_t attributes);
const char* keywordActionName(uint16_t attributes);
const char* keywordWildcardsName(uint16_t attributes);
const char* keywordPositionName(uint16_t attributes);
