/*
 * Checks what compileKeywords makes of stored keyword entries: tokens with their run lengths and
 * Syndromes, case-folded copies, and the decision whether a second pass is needed. Everything
 * travels through the global settings block: storing fills the pools, a reader reset prepares the
 * tables, and compilation writes the token arrays that the tests read back. Settings that steer
 * the compilation, such as the comparison type, must therefore be set before it runs. The last
 * test bypasses the storing step to feed in entries no editor would write.
 */
#include "engine/KeywordTable.h"
#include "ReaderTestSupport.h"
#include "common/MessageLine.h"
#include "engine/TextReader.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class KeywordTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        settings.keywordProcessingIndex = 1;
        // The message line is global too; a message left by an earlier test would upset the check
        // for an empty one.
        clearMessageLine();
    }

    // Stores the entries as the keyword editor does and compiles them with
    // the tables of a comparison reset.
    void compile(const std::vector<KeywordEntry>& entries) {
        storeKeywordEntries(entries);
        // The reset has to come between storing and compiling, because splitting entries into
        // tokens depends on the tables it sets up for the current type.
        reader.reset(comparePass);
        compileKeywords();
    }

    // The tokens as "text:runLength" items.
    std::string tokens() const {
        std::string s;
        // Tokens are numbered from 1 up to and including tokenCount.
        for (int32_t t = 1; t <= settings.tokenCount; ++t) {
            if (t > 1)
                s.push_back(' ');
            // A token is a slice of keywordText with no terminator of its own, so it is copied by
            // offset and length.
            s.append(settings.keywordText + settings.tokenOffset[t], size_t(settings.tokenLength[t]));
            s.push_back(':');
            // The run length counts the tokens from this one to the end of its run, so a two-word
            // phrase reads 2, 1 and a word on its own reads 1.
            s.append(std::to_string(settings.runLength[t]));
        }
        return s;
    }

    TextReader reader;
};

TEST_F(KeywordTableTest, TokensAndRuns) {
    struct Case {
        const char* name;
        uint8_t type;
        std::vector<KeywordEntry> entries;
        const char* tokens;
    };
    // In "a.*.b" under TIGHT the wildcard joins the dots on both sides, giving a, ".*." and b,
    // which touch and form a run: 3, 2, 1. In "a.b c" the blank ends the run, so c starts again at
    // 1. The doubled backslash in the literals is a single one in the entry.
    const Case cases[] = {
        {"a phrase is one run", 1, {{"begin end", keywordAttrs(keywordPhrase, actionIgnore), ""}}, "begin:2 end:1"},
        {"a collection has a run per word", 1, {{"begin end", keywordAttrs(keywordCollection, actionIgnore), ""}},
         "begin:1 end:1"},
        {"touching PGM pieces of a collection form a run", 2,
         {{"a.b c", keywordAttrs(keywordCollection, actionIgnore), ""}}, "a:3 .:2 b:1 c:1"},
        {"TIGHT keeps a wildcard in its word", 2,
         {{"foo*", keywordAttrs(keywordCollection, actionIgnore, wildcardsTight), ""}}, "foo*:1"},
        {"LOOSE lets a delimiter wildcard split", 2,
         {{"foo*", keywordAttrs(keywordCollection, actionIgnore, wildcardsLoose), ""}}, "foo:2 *:1"},
        {"TIGHT joins on both sides of the wildcard", 2,
         {{"a.*.b", keywordAttrs(keywordCollection, actionIgnore, wildcardsTight), ""}}, "a:3 .*.:2 b:1"},
        {"TIGHT joins at a '?' or '#'", 2,
         {{"x?y", keywordAttrs(keywordCollection, actionIgnore, wildcardsTight), ""},
          {"+#", keywordAttrs(keywordCollection, actionIgnore, wildcardsTight), ""}},
         "x?y:1 +#:1"},
        {"an escape keeps a letter with its backslash", 2,
         {{"foo\\abar", keywordAttrs(keywordCollection, actionIgnore, wildcardsLoose), ""}}, "foo\\abar:1"},
        {"without wildcards the backslash is a delimiter", 2,
         {{"foo\\abar", keywordAttrs(keywordCollection, actionIgnore), ""}}, "foo:3 \\:2 abar:1"},
        {"runs end at the entry", 1,
         {{"a b", keywordAttrs(keywordPhrase, actionIgnore), ""}, {"c", keywordAttrs(keywordPhrase, actionIgnore), ""}},
         "a:2 b:1 c:1"},
        {"WORD has no delimiter tokens", 1, {{"a.b", keywordAttrs(keywordCollection, actionIgnore), ""}}, "a.b:1"},
    };
    for (const auto& c : cases) {
        settings.comparisonTypeIndex = c.type;
        compile(c.entries);
        EXPECT_EQ(tokens(), c.tokens) << c.name;
    }
}

TEST_F(KeywordTableTest, TokenFields) {
    settings.comparisonTypeIndex = 1;
    const uint16_t a = keywordAttrs(keywordCollection, actionReplace);
    compile({{"x", keywordAttrs(keywordCollection, actionIgnore), ""}, {"yy", a, "NEW"}});
    ASSERT_EQ(settings.tokenCount, 2);
    EXPECT_EQ(settings.tokenEntry[2], 2);
    // The first entry takes "x" and its blank, positions 0 and 1, so "yy" starts at 2. The token's
    // length leaves out the trailing blank.
    EXPECT_EQ(settings.tokenOffset[2], 2);
    EXPECT_EQ(settings.tokenLength[2], 2);
    EXPECT_EQ(settings.tokenAttributes[2], a);
    EXPECT_EQ(Syndrome(settings.tokenSyndrome[2]), computeSyndrome("yy", 2));
    // Indexed by token like the other fields, although the replacement belongs to the entry.
    EXPECT_EQ(Syndrome(settings.replacementSyndrome[2]), computeSyndrome("NEW", 3));
    EXPECT_EQ(Syndrome(settings.replacementSyndrome[1]), 0xFFFFFFFFu);  // no replacement
}

TEST_F(KeywordTableTest, IgnoringCapitalizationUpperCasesTheCopies) {
    settings.ignoreCapitalizationIndex = 1;
    settings.comparisonTypeIndex = 1;
    compile({{"Foo", keywordAttrs(keywordCollection, actionReplace), "Bar"}});
    // Only the working copy is folded; the pool checked next keeps the entry as it was typed. The
    // Syndrome of the replacement is taken from the folded text, so it equals that of a folded
    // word BAR.
    EXPECT_EQ(std::string(settings.keywordText, 4), "FOO ");
    EXPECT_EQ(std::string(settings.keywordPool, 4), "Foo ");
    EXPECT_EQ(std::string(settings.replacementText, 3), "BAR");
    EXPECT_EQ(Syndrome(settings.replacementSyndrome[1]), computeSyndrome("BAR", 3));
}

// A second pass is asked for by settings such as verification, or by entries that hide words.
// Replacing one word by another hides nothing and needs none, but a replaced phrase hides the
// words after its head. Excluded columns count in WORD and not in LINE.
TEST_F(KeywordTableTest, SecondPassNeeded) {
    struct Case {
        const char* name;
        uint8_t type;
        // Numbers for the settings of the same sense; keywords switches keyword processing, and
        // with 0 the stored entries have no influence.
        int32_t verify, blankLines, excluded, keywords;
        std::vector<KeywordEntry> entries;
        int32_t expected;
    };
    const uint16_t replace = keywordAttrs(keywordCollection, actionReplace);
    const uint16_t ignore = keywordAttrs(keywordCollection, actionIgnore);
    const Case cases[] = {
        {"nothing", 1, 0, 0, 0, 1, {}, 0},
        {"verify matches", 1, 1, 0, 0, 0, {}, 1},
        {"ignore blank lines", 1, 0, 1, 0, 0, {}, 1},
        {"excluded columns in WORD", 1, 0, 0, 2, 0, {}, 1},
        {"excluded columns in LINE", 0, 0, 0, 2, 0, {}, 0},
        {"a one-word replacement", 1, 0, 0, 0, 1, {{"x", replace, "y"}}, 0},
        {"a two-word replacement", 1, 0, 0, 0, 1, {{"x y", keywordAttrs(keywordPhrase, actionReplace), "z"}}, 1},
        {"an ignored word", 1, 0, 0, 0, 1, {{"x", ignore, ""}}, 1},
        {"keyword processing off", 1, 0, 0, 0, 0, {{"x", ignore, ""}}, 0},
    };
    for (const auto& c : cases) {
        settings.comparisonTypeIndex = c.type;
        settings.verifyMatchesIndex = c.verify;
        settings.ignoreBlankLinesIndex = c.blankLines;
        settings.excludeColumnCount = c.excluded;
        settings.keywordProcessingIndex = c.keywords;
        // Comes after the settings, since the decision is made from them during compilation.
        compile(c.entries);
        EXPECT_EQ(settings.secondPassNeeded, c.expected) << c.name;
    }
}

TEST_F(KeywordTableTest, TooManyTokensKeepsTheFirst59) {
    settings.comparisonTypeIndex = 1;
    std::vector<KeywordEntry> entries;
    std::string text;
    // Sixty one-letter words, one more than the table takes. The letters start over after z, so
    // repeated words evidently still get a token each.
    for (int i = 0; i < 60; ++i) {
        text.push_back(char('a' + i % 26));
        text.push_back(' ');
    }
    entries.push_back({text, keywordAttrs(keywordCollection, actionIgnore), ""});
    compile(entries);
    EXPECT_EQ(settings.tokenCount, 59);
    EXPECT_STREQ(messageLine, "Too many keyword tokens");

    // Cleared by hand to show that the following small compilation sets no message. Its count of 2
    // also shows that nothing of the full table is carried over.
    clearMessageLine();
    compile({{"a b", keywordAttrs(keywordCollection, actionIgnore), ""}});
    EXPECT_EQ(settings.tokenCount, 2);
    EXPECT_STREQ(messageLine, "");
}

// The pool reads "ab c* ": the first entry covers positions 0 to 2 and the second 3 to 5. The
// result is the entry's number, or 0 when the position lies in an entry without wildcards or in
// none.
TEST_F(KeywordTableTest, WildcardKeywordAt) {
    settings.comparisonTypeIndex = 1;
    compile({{"ab", keywordAttrs(keywordCollection, actionIgnore), ""},
             {"c*", keywordAttrs(keywordCollection, actionIgnore, wildcardsLoose), ""}});
    EXPECT_EQ(wildcardKeywordAt(0), 0);
    EXPECT_EQ(wildcardKeywordAt(2), 0);
    EXPECT_EQ(wildcardKeywordAt(3), 2);
    EXPECT_EQ(wildcardKeywordAt(5), 2);  // the trailing blank belongs to the entry
    EXPECT_EQ(wildcardKeywordAt(6), 0);
    // The pool text is unchanged; without a count no entry covers the position any more.
    settings.keywordCount = 0;
    EXPECT_EQ(wildcardKeywordAt(3), 0);
}

TEST_F(KeywordTableTest, UnsoundStoredEntriesStayInBounds) {
    // Values that no editor writes; compilation walks only inside the fields.
    settings.comparisonTypeIndex = 2;
    // Fills the pool to its last byte, leaving neither a blank nor a terminator to stop a scan.
    std::memset(settings.keywordPool, 'a', sizeof settings.keywordPool);
    for (int32_t count : {-5, 29, 1000}) {
        settings.keywordCount = count;
        for (int e = 0; e < 30; ++e) {
            // Offsets and lengths go wrong independently: every third offset is negative and the
            // others grow to 1450, while odd entries get a huge length and even ones a negative
            // length.
            settings.keywordOffset[e] = e % 3 == 0 ? -100 : e * 50;
            settings.keywordLength[e] = e % 2 ? 100000 : -3;
            settings.replacementOffset[e] = e * 40;
            settings.replacementLength[e] = 1000;
            settings.keywordAttributes[e] = 0xFFFF;
        }
        // Calls the steps directly, because the compile helper would first store proper entries
        // over these values.
        reader.reset(comparePass);
        compileKeywords();
        EXPECT_GE(settings.tokenCount, 0);
        EXPECT_LE(settings.tokenCount, 59);
        for (int32_t t = 1; t <= settings.tokenCount; ++t) {
            EXPECT_GE(settings.tokenOffset[t], 0);
            // The end of a token may equal the size of the field, as it is one past the last
            // character.
            EXPECT_LE(settings.tokenOffset[t] + settings.tokenLength[t], int32_t(sizeof settings.keywordText));
        }
    }
}

}  // namespace
