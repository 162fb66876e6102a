// A file's words read on a thread of their own: the same visible words in
// the same order as a reader gives them, each with the line widths its
// reader had reached by then, and the widths of the whole file at its end.

#include "ReaderTestSupport.h"
#include "engine/Comparison.h"
#include "engine/SideReader.h"
#include "engine/WordFlags.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Expected {
    std::vector<ReadWord> words;
    int32_t widest = 0, longest = 0;
};

// What a reader of the taking thread gives: the visible words, and the
// widths after each one.
Expected readSerially(TempSourceFile& file) {
    TextReader reader;
    reader.source = &file.stream;
    reader.reset(comparePass);
    Expected e;
    while (reader.nextWord() == 0) {
        const WordRecord& w = reader.words[reader.wordCursor];
        if (!(w.flags & wordHidden))
            e.words.push_back({w.syndrome, static_cast<uint8_t>(w.flags & ~wordMatched), reader.widestSeen,
                               reader.longestSeen});
    }
    e.widest = reader.widestSeen;
    e.longest = reader.longestSeen;
    return e;
}

// Many blocks of words, lines of every width, hidden words (in excluded
// columns) and a last stretch of lines that are hidden whole, whose widths
// only the end gives.
std::string sampleFile() {
    std::string text;
    for (int line = 0; line < 30000; ++line) {
        text += "ab ";
        for (int w = 0; w < line % 13; ++w) {
            text += 'w';
            text += std::to_string((line * 31 + w) % 997);
            text += ' ';
        }
        text += '\n';
    }
    for (int line = 0; line < 5; ++line)
        text.append(160, ' ').append(size_t(10 + line), 'z').append(1, '\n');
    return text;
}

// WORD or PGM, with "ab" at the start of each line and everything from
// column 150 on in excluded columns.
void useSettings(uint8_t type) {
    resetSettingsToDefaults();
    settings.comparisonTypeIndex = type;
    settings.excludeColumnCount = 4;
    const int32_t columns[] = {0, 2, 150, 400};
    std::copy(std::begin(columns), std::end(columns), settings.excludeColumns);
}

TEST(SideReader, GivesTheWordsAndWidthsOfAReaderOnTheTakingThread) {
    useSettings(1);
    TempSourceFile file;
    ASSERT_TRUE(file.write(sampleFile()));
    const Expected expected = readSerially(file);
    ASSERT_GT(expected.words.size(), 150000u);
    ASSERT_GT(expected.longest, expected.words.back().longest);  // the hidden lines at the end

    ASSERT_TRUE(file.write(sampleFile()));
    TextReader reader;
    reader.source = &file.stream;
    reader.reset(comparePass);
    widestLine = 0;
    longestLine = 0;
    {
        SideReader words(reader);
        ReadWord w;
        size_t n = 0;
        for (; words.take(w); ++n) {
            ASSERT_LT(n, expected.words.size());
            const ReadWord& x = expected.words[n];
            ASSERT_EQ(w.syndrome, x.syndrome) << n;
            ASSERT_EQ(w.flags, x.flags) << n;
            ASSERT_EQ(w.widest, x.widest) << n;
            ASSERT_EQ(w.longest, x.longest) << n;
        }
        EXPECT_EQ(n, expected.words.size());
        EXPECT_EQ(words.endWidest(), expected.widest);
        EXPECT_EQ(words.endLongest(), expected.longest);
        EXPECT_FALSE(words.readFailed());
        EXPECT_FALSE(words.take(w));  // the end stays the end
    }
    // The shared widths are left to the taker.
    EXPECT_EQ(widestLine, 0);
    EXPECT_EQ(longestLine, 0);
    EXPECT_TRUE(reader.sharesLineWidths);
}

TEST(SideReader, EndsWhenTheTakerStopsEarly) {
    useSettings(2);
    TempSourceFile file;
    ASSERT_TRUE(file.write(sampleFile()));
    TextReader reader;
    reader.source = &file.stream;
    reader.reset(comparePass);
    for (int taken : {0, 1, 9000}) {
        SideReader words(reader);
        ReadWord w;
        for (int i = 0; i < taken; ++i)
            ASSERT_TRUE(words.take(w));
        // Leaving the scope stops the reading thread, waiting or not.
    }
}

TEST(SideReader, UnreadableFileEndsAsAFailedRead) {
    resetSettingsToDefaults();
    TempSourceFile file;
    // A directory opens as a stream, but reading it fails.
    FILE* directory = std::fopen(file.dir.c_str(), "r");
    ASSERT_NE(directory, nullptr);
    TextReader reader;
    reader.source = &directory;
    reader.reset(comparePass);
    {
        SideReader words(reader);
        ReadWord w;
        EXPECT_FALSE(words.take(w));
        EXPECT_TRUE(words.readFailed());
    }
    std::fclose(directory);
}

}  // namespace
