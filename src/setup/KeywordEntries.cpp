/*
 * Keeps the keyword entries packed in the settings block: two text pools, and parallel arrays of
 * offsets, lengths and attributes that share one entry number. Loading copies an entry out, adding
 * appends an empty one at the end of the pools, and storing rebuilds both pools with the new text,
 * then moves the later offsets to match. The name functions turn the fields of an attribute word
 * into the words shown on the keyword panel.
 */
#include "setup/KeywordEntries.h"

#include "engine/KeywordTable.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

// The length of a pool's text, never past the pool.
int32_t poolLength(const char* pool, std::size_t size) {
    // A pool without a NUL counts as full.
    return static_cast<int32_t>(strnlen(pool, size));
}

// The text of length characters at offset, cut to the pool.
std::string poolText(const char* pool, int32_t size, int32_t offset, int32_t length) {
    // The offset is clamped first because the room left for the length depends on it: size 10,
    // offset 8 and length 5 give 2 characters.
    offset = std::clamp(offset, 0, size);
    length = std::clamp(length, 0, size - offset);
    return std::string(pool + offset, static_cast<std::size_t>(length));
}

// Entry i's text replaced by text; the text of the entries after it
// follows directly. Entries after the last one end the pool.
std::string replacedPool(const char* pool, int32_t size, const int32_t* offsets, int32_t i, int32_t count,
                         const std::string& text) {
    // With "A B C " at offsets 0, 2 and 4, replacing entry 2 by "XX " keeps "A ", adds "XX " and
    // appends from offset 4, giving "A XX C ".
    const int32_t used = poolLength(pool, static_cast<std::size_t>(size));
    const int32_t start = std::clamp(offsets[i], 0, used);
    std::string result(pool, static_cast<std::size_t>(start));
    result += text;
    if (i < count) {
        const int32_t next = std::clamp(offsets[i + 1], start, used);
        result.append(pool + next, static_cast<std::size_t>(used - next));
    }
    return result;
}

template <std::size_t N>
void writePool(char (&pool)[N], const std::string& text) {
    // Does not check the size: text must be shorter than N, which storeKeywordEntry sees to with
    // the pool limits.
    std::memcpy(pool, text.data(), text.size());
    pool[text.size()] = 0;
}

const char* nameAt(const char* const* names, int32_t count, int32_t index) {
    return names[index >= 0 && index < count ? index : 0];
}

}  // namespace

KeywordEntry loadKeywordEntry(int32_t i) {
    const SettingsBlock& s = settings;
    KeywordEntry e;
    e.keywords = poolText(s.keywordPool, sizeof s.keywordPool, s.keywordOffset[i], s.keywordLength[i]);
    e.replacement =
        poolText(s.replacementPool, sizeof s.replacementPool, s.replacementOffset[i], s.replacementLength[i]);
    e.attributes = s.keywordAttributes[i];
    return e;
}

int32_t addKeywordEntry() {
    SettingsBlock& s = settings;
    if (s.keywordCount >= maxKeywordEntries)
        return s.keywordCount;
    // A negative count is taken as no entries.
    const int32_t i = std::max(s.keywordCount, 0) + 1;
    s.keywordOffset[i] = poolLength(s.keywordPool, sizeof s.keywordPool);
    s.keywordLength[i] = 0;
    s.replacementOffset[i] = poolLength(s.replacementPool, sizeof s.replacementPool);
    s.replacementLength[i] = 0;
    // For the first entry this reads the sentinel, entry 0.
    s.keywordAttributes[i] = s.keywordAttributes[i - 1];
    s.keywordCount = i;
    return i;
}

StoreResult storeKeywordEntry(int32_t i, const KeywordEntry& entry) {
    SettingsBlock& s = settings;
    const int32_t count = s.keywordCount;
    // An entry being deleted gives up its replacement text too.
    const std::string replacement = entry.keywords.empty() ? std::string() : entry.replacement;
    const std::string keywordPool =
        replacedPool(s.keywordPool, sizeof s.keywordPool, s.keywordOffset, i, count, entry.keywords);
    if (static_cast<int32_t>(keywordPool.size()) > maxKeywordPoolText)
        return StoreResult::outOfKeywordSpace;
    const std::string replacementPool =
        replacedPool(s.replacementPool, sizeof s.replacementPool, s.replacementOffset, i, count, replacement);
    if (static_cast<int32_t>(replacementPool.size()) > maxReplacementPoolText)
        return StoreResult::outOfReplacementSpace;

    // Both sizes have passed, so from here on the settings may change.
    writePool(s.keywordPool, keywordPool);
    writePool(s.replacementPool, replacementPool);
    s.keywordLength[i] = static_cast<int32_t>(entry.keywords.size());
    s.replacementLength[i] = static_cast<int32_t>(replacement.size());
    s.keywordAttributes[i] = entry.attributes;
    // Needs the new length of entry i: with offset 2 and length 3, the next entry starts at 5.
    for (int32_t j = i; j < count; ++j) {
        s.keywordOffset[j + 1] = s.keywordOffset[j] + s.keywordLength[j];
        s.replacementOffset[j + 1] = s.replacementOffset[j] + s.replacementLength[j];
    }
    if (!entry.keywords.empty())
        return StoreResult::stored;

    // The pools have already lost the text, so only the arrays close the gap.
    for (int32_t j = i; j < count; ++j) {
        s.keywordOffset[j] = s.keywordOffset[j + 1];
        s.keywordLength[j] = s.keywordLength[j + 1];
        s.replacementOffset[j] = s.replacementOffset[j + 1];
        s.replacementLength[j] = s.replacementLength[j + 1];
        s.keywordAttributes[j] = s.keywordAttributes[j + 1];
    }
    s.keywordCount = std::max(count - 1, 0);
    return StoreResult::deleted;
}

const char* keywordTypeName(uint16_t attributes) {
    static const char* const names[] = {"COLLECTION", "PHRASE"};
    return nameAt(names, 2, keywordTypeOf(attributes));
}

const char* keywordActionName(uint16_t attributes) {
    // The order is that of the action codes and of the choice list in editKeywordSetup: code 3 is
    // REPLACE.
    static const char* const names[] = {"IGNORE",    "PRUNE",  "GRAFT", "REPLACE", "HIBERNATE",
                                        "WAKEUP",    "MASK",   "ZAP",   "AWAKE"};
    return nameAt(names, 9, keywordActionOf(attributes));
}

const char* keywordWildcardsName(uint16_t attributes) {
    static const char* const names[] = {"NO", "TIGHT", "LOOSE"};
    return nameAt(names, 3, keywordWildcardsOf(attributes));
}

const char* keywordPositionName(uint16_t attributes) {
    static const char* const names[] = {"ANY", "FIRST", "LAST"};
    return nameAt(names, 3, keywordPositionOf(attributes));
}
