// Every pass over a file must split each line into the same words: the word
// codes of the comparison are read back one per word. Random lines under
// random settings are split by the compare pass, the second pass, the
// display pass and the display pass's quick skip (no Syndromes), and the
// offsets and lengths of their words compared.

#include "ReaderTestSupport.h"
#include "engine/KeywordTable.h"
#include "engine/TextReader.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Split = std::vector<std::vector<std::pair<int32_t, int32_t>>>;

// The zero byte is appended by length because a string built from a literal ends at its first
// zero. There is no line feed, so a random text never splits a line in two. Blanks and tabs are
// repeated to be drawn more often.
const std::string alphabet =
    std::string("abcxyzABCXYZeEdD0123456789.,+-()*/;=[]{}<>\\:?#$_ \t\t  \r\b\x07\x0b\x0c\x1a\x1b\x01\xe9\xff") +
    std::string(1, '\0');

// Each round draws settings and a file, then reads that file four times through one reader.
// splitAll reduces each reading to offsets and lengths per line, so the passes can be compared
// directly.
class SplitPropertyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(source_.dir.empty());
        // The reader gets the address of the stream pointer, not the stream itself, so it follows
        // when write closes the old stream and opens another.
        reader.source = &source_.stream;
    }

    // Both ends are included: chance(30) holds for the draws 0 to 29, and chance(0) never holds.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    char character() { return alphabet[size_t(pick(0, int(alphabet.size()) - 1))]; }

    std::string randomText(int maxLength) {
        std::string s;
        for (int n = pick(0, maxLength); n > 0; --n)
            s.push_back(character());
        return s;
    }

    void randomSettings() {
        resetSettingsToDefaults();
        SettingsBlock& s = settings;
        s.comparisonTypeIndex = uint8_t(pick(0, 2));
        s.ignoreCapitalizationIndex = chance(50);
        s.ignoreBlankLinesIndex = chance(30);
        s.expandTabStopsIndex = chance(60);
        // The set sorts the stops and drops duplicates, so there may be fewer than were drawn: 9,
        // 4, 9 gives the stops 4 and 9, a count of 2 and a last stop of 9.
        std::set<int32_t> stops;
        for (int n = pick(0, 10); n > 0; --n)
            stops.insert(pick(2, 60));
        s.tabStopCount = 0;
        for (int32_t stop : stops)
            s.tabStops[s.tabStopCount++] = stop;
        s.lastTabStop = stops.empty() ? 1 : *stops.rbegin();
        s.tabInterval = pick(1, 8);
        std::set<int32_t> columns;
        for (int n = pick(0, 10); n > 0; --n)
            columns.insert(pick(0, 80));
        std::vector<int32_t> sorted(columns.begin(), columns.end());
        // Excluded columns come in pairs, so an odd last one is dropped: five drawn columns leave
        // four.
        s.excludeColumnCount = int32_t(sorted.size() & ~size_t(1));
        for (int32_t i = 0; i < s.excludeColumnCount; ++i)
            s.excludeColumns[i] = sorted[size_t(i)];
        std::string numbers = chance(50) ? "" : randomText(12) + "0123456789";
        std::string delimiters = chance(30) ? "()*+-,./:;<=>[]{}\\" : randomText(14);
        std::memset(s.numberCharacters, 0, sizeof s.numberCharacters);
        // Copying at most one byte less than the array holds leaves a zero from the memset at the
        // end.
        std::memcpy(s.numberCharacters, numbers.data(), std::min(numbers.size(), sizeof s.numberCharacters - 1));
        std::memset(s.delimiters, 0, sizeof s.delimiters);
        std::memcpy(s.delimiters, delimiters.data(), std::min(delimiters.size(), sizeof s.delimiters - 1));

        s.keywordProcessingIndex = chance(60);
        std::string pool;
        s.keywordCount = pick(0, 6);
        for (int e = 1; e <= s.keywordCount; ++e) {
            std::string text;
            for (int w = pick(1, 3); w > 0; --w) {
                std::string word;
                for (int n = pick(1, 4); n > 0; --n) {
                    char c = character();
                    // Words of an entry are separated by a blank, so a blank, tab or zero inside
                    // one is replaced to keep it whole.
                    word.push_back(c == ' ' || c == '\t' || c == '\0' ? '*' : c);
                }
                text += (text.empty() ? "" : " ") + word;
            }
            s.keywordOffset[e] = int32_t(pool.size());
            // The length counts the blank that follows the entry in the pool. The entries "ab" and
            // "c d" get offsets 0 and 3 and lengths 3 and 4.
            s.keywordLength[e] = int32_t(text.size() + 1);
            s.keywordAttributes[e] = keywordAttributesOf(KeywordType(pick(0, 1)), KeywordAction(pick(0, 8)),
                                                         KeywordWildcards(pick(0, 2)), KeywordPosition(pick(0, 2)));
            // All replacements start at the same place, so the drawn length picks nothing, R, RE
            // or REP.
            s.replacementOffset[e] = 0;
            s.replacementLength[e] = pick(0, 3);
            pool += text + " ";
        }
        std::memset(s.keywordPool, 0, sizeof s.keywordPool);
        std::memcpy(s.keywordPool, pool.data(), std::min(pool.size(), sizeof s.keywordPool - 1));
        std::memcpy(s.replacementPool, "REP", 4);
    }

    std::string randomFile() {
        std::string file;
        for (int lines = pick(1, 12); lines > 0; --lines) {
            // Words drawn from runs of one class, so delimiters, numbers and
            // blanks meet often; now and then a very long line.
            std::string line = randomText(chance(5) ? 400 : 60);
            file += line + (chance(20) ? "\r\n" : "\n");
        }
        // The added text may itself be empty, and then the file still ends with a line end.
        if (chance(20))
            file += randomText(20);  // a last line without its line end
        return file;
    }

    Split splitAll(ReaderMode mode, bool skipSyndromes) {
        // The pass before has read the stream to its end; rewind goes back to the start and clears
        // the end-of-file mark.
        std::rewind(source_.stream);
        reader.reset(mode);
        // Keywords are compiled only here, after the settings have changed, so the compare pass
        // must come first in each round.
        if (mode == comparePass)
            compileKeywords();
        Split split;
        for (;;) {
            // Clearing both makes nextWord read a new line instead of stepping through the words
            // of the last one, so each turn collects one whole line.
            reader.wordCount = 0;
            reader.wordCursor = 0;
            if (skipSyndromes)
                reader.computeSyndromes = 0;
            int32_t r = reader.nextWord();
            // Switched back on before the end is tested, so that leaving the loop doesn't carry
            // the skip into a later pass.
            reader.computeSyndromes = 1;
            if (r < 0)
                break;
            auto& line = split.emplace_back();
            // Words are numbered from 1, so the last index is wordCount itself.
            for (int32_t i = 1; i <= reader.wordCount; ++i)
                line.emplace_back(reader.words[i].offset, reader.words[i].length);
        }
        return split;
    }

    // The fixed seed repeats the same draws on each run, so a reported round can be found again.
    // Adding or moving a draw changes all the rounds after it.
    std::mt19937 random_{20240611u};
    TextReader reader;
    TempSourceFile source_;
};

TEST_F(SplitPropertyTest, EveryPassSplitsAlike) {
    for (int round = 0; round < 3000; ++round) {
        randomSettings();
        const std::string file = randomFile();
        ASSERT_TRUE(source_.write(file));

        const Split compare = splitAll(comparePass, false);
        const Split second = splitAll(secondPass, false);
        const Split display = splitAll(displayPass, false);
        const Split skipped = splitAll(displayPass, true);
        // randomFile always writes at least one line end, so an empty result means that nothing
        // was read. Without this check four empty splits would count as equal.
        ASSERT_FALSE(compare.empty()) << "round " << round;
        ASSERT_EQ(compare, second) << "round " << round;
        ASSERT_EQ(compare, display) << "round " << round;
        ASSERT_EQ(compare, skipped) << "round " << round;
        for (const auto& line : compare) {
            // Even a blank line has to give one word, though its length may be zero.
            ASSERT_GE(line.size(), 1u);
            ASSERT_LE(line.size(), size_t(maxWordsPerLine));
            for (const auto& [offset, length] : line) {
                ASSERT_GE(offset, 0);
                ASSERT_GE(length, 0);
                ASSERT_LT(offset + length, lineTextSize);
            }
        }
    }
}

}  // namespace
