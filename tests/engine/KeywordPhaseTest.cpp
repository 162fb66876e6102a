// The keyword phase as the splitter runs it: entries compiled, a file read,
// the flags and Syndromes of the words checked.

#include "engine/Comparison.h"
#include "engine/KeywordTable.h"
#include "ReaderTestSupport.h"
#include "engine/TextReader.h"
#include "engine/Wildcard.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Shorthand for the Syndrome a word with this text would have, to compare with what the reader
// stored.
Syndrome of(const std::string& s) { return computeSyndrome(s.data(), int32_t(s.size())); }

// Runs single lines through a real TextReader over a temporary file. The settings block is global,
// so each test starts from the defaults and changes only what it needs.
class KeywordPhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a directory to write to.
        ASSERT_FALSE(source_.dir.empty());
        resetSettingsToDefaults();
        settings.keywordProcessingIndex = 1;
        // Type 1 is WORD, which the tests below rely on unless they set another one: 0 is LINE and
        // 2 is PGM.
        settings.comparisonTypeIndex = 1;
        reader.source = &source_.stream;
    }

    // Writes the file, resets the reader as a comparison does, compiles the
    // entries.
    void load(const std::string& content, const std::vector<KeywordEntry>& entries, ReaderMode mode = comparePass) {
        // The order matters: the file and the entries have to be in place first, then the reset
        // prepares what the compilation uses.
        ASSERT_TRUE(source_.write(content));
        storeKeywordEntries(entries);
        reader.reset(comparePass);
        compileKeywords();
        // Entries are always compiled under comparePass; a different mode is applied afterwards,
        // so only the reading of the file differs.
        if (mode != comparePass)
            reader.reset(mode);
    }

    // The next line's flags, one character per word: 'h' hidden, 'r'
    // replaced head, 'm' masked, '.' plain; '<' and '>' before and after the
    // words that carry the line marks.
    std::string nextLineFlags() {
        // Emptying the word list makes the next line begin at words[1]. One nextWord call then
        // brings in the whole line, which is why the loop can run up to wordCount.
        reader.wordCount = 0;
        reader.wordCursor = 0;
        if (reader.nextWord() < 0)
            return "EOF";
        std::string s;
        for (int32_t i = 1; i <= reader.wordCount; ++i) {
            uint8_t f = reader.words[i].flags;
            if (f & wordLineStart)
                s += '<';
            // One character per word, so the flags have a rank: hidden wins over replaced, and
            // replaced over masked. The line marks are tested separately because a word of any
            // kind can carry them.
            s += (f & wordHidden) ? 'h' : (f & wordReplaced) ? 'r' : (f & wordMasked) ? 'm' : '.';
            if (f & wordLineEnd)
                s += '>';
        }
        return s;
    }

    TextReader reader;
    TempSourceFile source_;
};

// The marks show where the visible line begins and ends. In "c rem d" PRUNE hides rem and d, so
// both marks end up on c: "<.>hh". When every word is hidden they stay on the outer words, as in
// "<hhh>".
TEST_F(KeywordPhaseTest, ActionTable) {
    const uint16_t phraseIgnore = keywordAttrs(keywordPhrase, actionIgnore);
    struct Case {
        const char* name;
        uint8_t type;
        // First and last column of a range, counted from 0. With {0, 1} the line "zzx x" splits
        // into zz, x and x: zz is hidden by its columns, the next x is the first visible word and
        // is ignored, and the last x stays.
        std::vector<int32_t> excluded;
        std::vector<KeywordEntry> entries;
        const char* file;
        std::vector<std::string> lines;
    };
    // The wildcard pairs differ by tokens: TIGHT keeps "foo*" whole and hides foobar, while LOOSE
    // splits it into foo and a '*' that takes the following word, so "foo bar" is hidden and
    // foobar is not. WAKEUP is hidden along with the sleeping words, AWAKE is not.
    const Case cases[] = {
        {"IGNORE PHRASE hides consecutive words", 1, {}, {{"begin end", phraseIgnore, ""}},
         "x begin end y\nbegin x end\nend begin\n", {"<.hh.>", "<...>", "<..>"}},
        {"IGNORE PHRASE does not match across a hidden word", 1, {6, 8}, {{"begin end", phraseIgnore, ""}},
         "begin zz end\nbegin end\n", {"<.h.>", "<hh>"}},
        {"IGNORE PHRASE does not reach into the next line", 1, {}, {{"begin end", phraseIgnore, ""}},
         "a begin\nend b\n", {"<..>", "<..>"}},
        {"TIGHT 'foo*' matches one word", 2, {},
         {{"foo*", keywordAttrs(keywordCollection, actionIgnore, wildcardsTight), ""}}, "foobar x\nfoo bar\n",
         {"h<.>", "h<.>"}},
        {"LOOSE 'foo*' takes foo and the word after it", 2, {},
         {{"foo*", keywordAttrs(keywordCollection, actionIgnore, wildcardsLoose), ""}}, "foobar x\nfoo bar\n",
         {"<..>", "<hh>"}},
        {"MASK without '*' and without wildcards hides", 1, {}, {{"ID", keywordAttrs(keywordCollection, actionMask), ""}},
         "ID x\n", {"h<.>"}},
        {"PRUNE on word 1 hides the whole line", 1, {}, {{"rem", keywordAttrs(keywordCollection, actionPrune), ""}},
         "rem a b\nc rem d\n", {"<hhh>", "<.>hh"}},
        {"GRAFT hides up to its keyword", 1, {}, {{"g", keywordAttrs(keywordCollection, actionGraft), ""}},
         "a b g c\n", {"hhh<.>"}},
        {"ZAP hides every word", 1, {}, {{"z", keywordAttrs(keywordCollection, actionZap), ""}}, "a z b\n", {"<hhh>"}},
        {"FIRST needs the first visible word", 1, {0, 1},
         {{"x", keywordAttrs(keywordCollection, actionIgnore, wildcardsNo, positionFirst), ""}}, "x x x\nzzx x\n",
         {"hh<.>", "hh<.>"}},
        {"LAST needs the last visible word", 1, {6, 9},
         {{"x", keywordAttrs(keywordCollection, actionIgnore, wildcardsNo, positionLast), ""}}, "x x x\nx x x zz\n",
         {"<..>h", "<..>hh"}},
        {"hibernation runs across lines until WAKEUP", 1, {},
         {{"sleep", keywordAttrs(keywordCollection, actionHibernate), ""},
          {"wake", keywordAttrs(keywordCollection, actionWakeup), ""}},
         "a sleep b\nc\nd wake e\nf\n", {"<.>hh", "<h>", "hh<.>", "<.>"}},
        {"AWAKE ends hibernation and stays visible", 1, {},
         {{"sleep", keywordAttrs(keywordCollection, actionHibernate), ""},
          {"awake", keywordAttrs(keywordCollection, actionAwake), ""}},
         "a sleep b\nc awake d\n", {"<.>hh", "h<..>"}},
        {"REPLACE keeps the head of its run", 1, {},
         {{"a b c", keywordAttrs(keywordPhrase, actionReplace), "x"}}, "q a b c\n", {"<.r>hh"}},
        {"an empty line takes no keywords", 1, {}, {{"z", keywordAttrs(keywordCollection, actionZap), ""}}, "\n", {"<.>"}},
        {"the LINE type has no keyword phase", 0, {}, {{"a", keywordAttrs(keywordCollection, actionIgnore), ""}},
         "a\n", {"<.>"}},
    };
    for (const auto& c : cases) {
        settings.comparisonTypeIndex = c.type;
        // The count is of single column numbers, not of ranges: one range makes it 2. Set for each
        // case, so a case without ranges clears those of the one before.
        settings.excludeColumnCount = int32_t(c.excluded.size());
        for (size_t i = 0; i < c.excluded.size(); ++i)
            settings.excludeColumns[i] = c.excluded[i];
        load(c.file, c.entries);
        // All lines are read before comparing, because hibernation carries over from one line to
        // the next. A file that ends too soon shows up as "EOF" in the list.
        std::vector<std::string> got;
        for (size_t i = 0; i < c.lines.size(); ++i)
            got.push_back(nextLineFlags());
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

// The head stands for the whole run: it takes the Syndrome of the replacement and the number of
// the run's first token. Of the four words, b and c are hidden, which leaves the 2 that widestLine
// records.
TEST_F(KeywordPhaseTest, ReplaceCountsTheRunAsOneWord) {
    load("q a b c\n", {{"a b c", keywordAttrs(keywordPhrase, actionReplace), "x"}});
    ASSERT_EQ(nextLineFlags(), "<.r>hh");
    EXPECT_EQ(reader.words[2].syndrome, of("x"));
    EXPECT_EQ(reader.words[2].keywordToken, 1);
    EXPECT_EQ(reader.hiddenCount, 2);
    EXPECT_EQ(widestLine, 2);
}

// The replaced word stays visible and keeps its place in the line; only its Syndrome becomes all
// ones. That also holds for the second line, where it is the only word.
TEST_F(KeywordPhaseTest, ReplaceWithoutReplacementLooksLikeABlankLine) {
    load("a old b\nold\n", {{"old", keywordAttrs(keywordCollection, actionReplace), ""}});
    ASSERT_EQ(nextLineFlags(), "<.r.>");
    EXPECT_EQ(reader.words[2].syndrome, 0xFFFFFFFFu);
    ASSERT_EQ(nextLineFlags(), "<r>");
    EXPECT_EQ(reader.words[1].syndrome, 0xFFFFFFFFu);
}

// The word shows as plain, not as replaced, yet its Syndrome comes from the entry's replacement
// and not from its own text. Nothing was hibernating, so the state stays 0.
TEST_F(KeywordPhaseTest, AwakeKeepsTheReplacementSyndrome) {
    for (const char* replacement : {"", "R"}) {
        load("x awake\n", {{"awake", keywordAttrs(keywordCollection, actionAwake), replacement}});
        ASSERT_EQ(nextLineFlags(), "<..>");
        EXPECT_EQ(reader.words[2].syndrome, of(replacement));
        EXPECT_EQ(reader.hibernating, 0);
    }
}

// A masked word is compared by what its wildcard matched: "ID*" on ID123 leaves 123. The word
// stays visible, so it does not add to hiddenCount.
TEST_F(KeywordPhaseTest, MaskComparesTheVariablePortion) {
    load("ID123 x ID\n", {{"ID*", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""}});
    ASSERT_EQ(nextLineFlags(), "<m.m>");
    EXPECT_EQ(reader.words[1].syndrome, of("123"));
    EXPECT_EQ(reader.words[1].keywordToken, 1);
    EXPECT_EQ(reader.words[3].syndrome, 0xFFFFFFFFu);  // '*' matched nothing
    EXPECT_EQ(reader.hiddenCount, 0);
}

// The entry is in lower case and the word has a capital, so they meet only when both are folded.
// The part matched by '#' is a digit, which folding leaves alone.
TEST_F(KeywordPhaseTest, WildcardEntriesFollowCaseFolding) {
    settings.ignoreCapitalizationIndex = 1;
    load("Ident7 x\n", {{"ident#", keywordAttrs(keywordCollection, actionMask, wildcardsTight), ""}});
    ASSERT_EQ(nextLineFlags(), "<m.>");
    EXPECT_EQ(reader.words[1].syndrome, of("7"));
}

// The same entry and text are read in two modes: the display pass shows the word as it is, while
// the second pass must hide it just as the compare pass did.
TEST_F(KeywordPhaseTest, NoKeywordPhaseInTheDisplayPass) {
    load("a b\n", {{"a", keywordAttrs(keywordCollection, actionIgnore), ""}}, displayPass);
    EXPECT_EQ(nextLineFlags(), "<..>");
    load("a b\n", {{"a", keywordAttrs(keywordCollection, actionIgnore), ""}}, secondPass);
    EXPECT_EQ(nextLineFlags(), "h<.>");
}

TEST_F(KeywordPhaseTest, HibernationMovesTheLineMarksWithoutCounting) {
    load("a sleep b c\n", {{"sleep", keywordAttrs(keywordCollection, actionHibernate), ""}});
    ASSERT_EQ(nextLineFlags(), "<.>hhh");
    EXPECT_EQ(reader.hiddenCount, 1);  // the keyword itself
    // The state outlives the line, since no wakeup keyword came. A reset has to clear it, or the
    // next reading of a file would begin with hidden words.
    EXPECT_EQ(reader.hibernating, 1);
    reader.reset(comparePass);
    EXPECT_EQ(reader.hibernating, 0);
}

TEST_F(KeywordPhaseTest, UnsoundStoredTokensStayInBounds) {
    load("a b c d e f\n", {{"a", keywordAttrs(keywordCollection, actionIgnore), ""}});
    // Token arrays as a damaged parameter file might leave them.
    for (int32_t count : {59, 1000, -1}) {
        // Written after load, which compiled a sound table. 59 is the highest token number the
        // arrays are filled for here; 1000 and -1 lie outside on either side.
        settings.tokenCount = count;
        for (int t = 0; t < 60; ++t) {
            // Slots divisible by 3 get a negative run length and the others one far too long;
            // offsets likewise alternate between negative and large.
            settings.runLength[t] = t % 3 ? 1000 : -4;
            settings.tokenOffset[t] = t % 2 ? 380 : -7;
            settings.tokenLength[t] = 1000;
            settings.tokenEntry[t] = t * 1000;
            settings.tokenAttributes[t] = uint16_t(t * 977);
        }
        // Only the reader is reset. Compiling again would replace the damaged tokens with good
        // ones.
        reader.reset(comparePass);
        // The flags of such a line are not specified; the test only asks that a line is still
        // delivered.
        EXPECT_NE(nextLineFlags(), "EOF");
    }
}

}  // namespace
