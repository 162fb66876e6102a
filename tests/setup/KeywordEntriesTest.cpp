// Storing keyword entries into the packed pools: growing, shrinking and
// deleting an entry in the middle, the space limits, the new entry.

#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "setup/KeywordEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the keyword entry functions directly against the global settings block and reads the result
// back from its fields. SetUp restores the defaults before each test, so entries are numbered from
// 1 again and both pools start empty. The tests build a list with fill, change one entry with
// storeKeywordEntry and compare what entries() reads back. That walk also checks that the texts
// lie end to end in entry order, which the stored offsets depend on.
class KeywordEntriesTest : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsToDefaults(); }

    // Adds and stores entries one after the other.
    void fill(const std::vector<KeywordEntry>& entries) {
        for (const KeywordEntry& e : entries)
            ASSERT_EQ(storeKeywordEntry(addKeywordEntry(), e), StoreResult::stored);
    }

    // Every entry's texts, read back through the offsets; checks packing.
    std::vector<std::pair<std::string, std::string>> entries() {
        std::vector<std::pair<std::string, std::string>> out;
        int32_t keywordEnd = 0;
        int32_t replacementEnd = 0;
        for (int32_t i = 1; i <= settings.keywordCount; ++i) {
            // Each offset must equal the summed lengths of the entries before it: for "ONE ",
            // "TWENTY TWO ", "THREE " that is 0, 4 and 15.
            EXPECT_EQ(settings.keywordOffset[i], keywordEnd) << i;
            EXPECT_EQ(settings.replacementOffset[i], replacementEnd) << i;
            keywordEnd += settings.keywordLength[i];
            replacementEnd += settings.replacementLength[i];
            const KeywordEntry e = loadKeywordEntry(i);
            out.emplace_back(e.keywords, e.replacement);
        }
        // The string ends at the first zero byte, so this also fails when a shrink or delete
        // leaves old characters behind the last entry.
        EXPECT_EQ(std::string(settings.keywordPool).size(), static_cast<size_t>(keywordEnd));
        EXPECT_EQ(std::string(settings.replacementPool).size(), static_cast<size_t>(replacementEnd));
        return out;
    }
};

using Texts = std::vector<std::pair<std::string, std::string>>;

TEST_F(KeywordEntriesTest, NewEntryTakesTheAttributesOfTheLast) {
    EXPECT_EQ(addKeywordEntry(), 1);
    EXPECT_EQ(settings.keywordAttributes[1], 0);
    ASSERT_EQ(storeKeywordEntry(1, {"BEGIN END ", "", 0x0C05}), StoreResult::stored);
    // The trailing blank counts towards the length, so the next entry starts at offset 10.
    EXPECT_EQ(settings.keywordLength[1], 10);
    EXPECT_EQ(addKeywordEntry(), 2);
    EXPECT_EQ(settings.keywordAttributes[2], 0x0C05);
    EXPECT_EQ(settings.keywordOffset[2], 10);
}

TEST_F(KeywordEntriesTest, EditingTheMiddleEntryMovesTheOnesAfterIt) {
    fill({{"ONE ", "1", 0}, {"TWO ", "2", 0}, {"THREE ", "3", 0}});
    ASSERT_EQ(storeKeywordEntry(2, {"TWENTY TWO ", "22", 1}), StoreResult::stored);
    EXPECT_EQ(entries(), (Texts{{"ONE ", "1"}, {"TWENTY TWO ", "22"}, {"THREE ", "3"}}));
    // Shrinking pulls the later texts back: "THREE " moves from offset 15 to 6, and its
    // replacement from 3 to 1.
    ASSERT_EQ(storeKeywordEntry(2, {"2 ", "", 1}), StoreResult::stored);
    EXPECT_EQ(entries(), (Texts{{"ONE ", "1"}, {"2 ", ""}, {"THREE ", "3"}}));
    EXPECT_EQ(settings.keywordAttributes[2], 1);
}

TEST_F(KeywordEntriesTest, EmptyTextDeletesTheEntry) {
    fill({{"ONE ", "1", 1}, {"TWO ", "2", 2}, {"THREE ", "3", 3}});
    // Empty keywords alone decide the deletion; the replacement and attributes passed along are
    // not stored.
    ASSERT_EQ(storeKeywordEntry(2, {"", "ignored", 9}), StoreResult::deleted);
    EXPECT_EQ(settings.keywordCount, 2);
    EXPECT_EQ(entries(), (Texts{{"ONE ", "1"}, {"THREE ", "3"}}));
    // Attributes move down with the texts, so entry 2 now holds the 3 that belonged to entry 3.
    EXPECT_EQ(settings.keywordAttributes[2], 3);
    ASSERT_EQ(storeKeywordEntry(2, {"", "", 0}), StoreResult::deleted);
    EXPECT_EQ(entries(), (Texts{{"ONE ", "1"}}));
}

TEST_F(KeywordEntriesTest, PoolLimits) {
    // 381 characters in entry 1, then entry 2 may bring the pool to 382
    // exactly and no further.
    fill({{std::string(380, 'K') + " ", "", 0}});
    const int32_t second = addKeywordEntry();
    EXPECT_EQ(storeKeywordEntry(second, {"AB ", "", 0}), StoreResult::outOfKeywordSpace);
    // A refused store (381 + 3 = 384) leaves the added entry in place, still empty, and the pool
    // as it was.
    EXPECT_EQ(entries(), (Texts{{std::string(380, 'K') + " ", ""}, {"", ""}}));
    EXPECT_EQ(storeKeywordEntry(second, {"A", "", 0}), StoreResult::stored);

    resetSettingsToDefaults();
    fill({{"X ", std::string(120, 'r'), 0}});
    const int32_t next = addKeywordEntry();
    // The keywords fit, but 120 + 7 = 127 replacement characters pass the limit of 126, and the
    // next line's six reach it exactly.
    EXPECT_EQ(storeKeywordEntry(next, {"Y ", "1234567", 0}), StoreResult::outOfReplacementSpace);
    EXPECT_EQ(storeKeywordEntry(next, {"Y ", "123456", 0}), StoreResult::stored);
    EXPECT_EQ(std::string(settings.replacementPool).size(), 126u);
}

TEST_F(KeywordEntriesTest, NoThirtiethEntry) {
    for (int i = 0; i < 29; ++i) {
        std::string text(1, 'K');
        text += std::to_string(i);
        text += ' ';
        fill({{text, "", 0}});
    }
    EXPECT_EQ(settings.keywordCount, 29);
    // With the list full, the call returns the last entry's number and adds nothing, so the return
    // value alone does not tell a new entry from an old one.
    EXPECT_EQ(addKeywordEntry(), 29);
    EXPECT_EQ(settings.keywordCount, 29);
}

TEST(KeywordNames, FieldsOfTheAttributeWord) {
    // Type starts at bit 0, action at bit 2, wildcards at bit 7 and position at bit 10, so the
    // word is 1 + 12 + 256 + 1024 = 1293.
    const uint16_t word = static_cast<uint16_t>(1 | 3 << 2 | 2 << 7 | 1 << 10);
    EXPECT_STREQ(keywordTypeName(word), "PHRASE");
    EXPECT_STREQ(keywordActionName(word), "REPLACE");
    EXPECT_STREQ(keywordWildcardsName(word), "LOOSE");
    EXPECT_STREQ(keywordPositionName(word), "FIRST");
    // Values outside the lists read as the first item.
    EXPECT_STREQ(keywordActionName(static_cast<uint16_t>(31 << 2)), "IGNORE");
}

}  // namespace
