// Random pairs of files with random settings: whatever the matcher finds, the
// work files must describe both files completely and consistently.

#include "DriverTestFixture.h"

#include <random>

namespace {

using namespace driver_test;

// Joins 0 to 6 words with single spaces; a length of 0 gives an empty line, so blank lines turn up
// in the files too.
std::string randomLine(std::mt19937& rng) {
    static const char* const words[] = {"a", "b", "c", "if", "(x)", "y;", "12", "z=1", "q", "r"};
    // The upper bound of pick is the last index of the ten-entry table and has to follow its size.
    std::uniform_int_distribution<int> length(0, 6), pick(0, 9);
    std::string line;
    for (int n = length(rng), k = 0; k < n; ++k) {
        if (k)
            line += ' ';
        line += words[pick(rng)];
    }
    return line;
}

// Draws one action per line: deletion, replacement and insertion have 1 chance in 20 each, and the
// other 17 keep the line. For 100 lines that is about 15 edits, so much of the text still matches.
std::vector<std::string> randomEdit(const std::vector<std::string>& lines, std::mt19937& rng) {
    std::vector<std::string> out;
    std::uniform_int_distribution<int> action(0, 19);
    for (const std::string& line : lines) {
        switch (action(rng)) {
        case 0:
            break;  // deleted
        case 1:
            out.push_back(randomLine(rng));  // replaced
            break;
        case 2:
            out.push_back(randomLine(rng));  // inserted before
            out.push_back(line);
            break;
        default:
            out.push_back(line);
        }
    }
    return out;
}

// Ends every line, the last included, with a newline; an empty list gives an empty file.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

struct Side {
    std::vector<WordRecord> words;
    std::string wordCodes, lineCodes;
    int64_t lines = 0;
    int64_t linesWithVisibleWords = 0;
};

// Checks one side's files against its words; returns the Syndromes of its
// matched visible words in order.
std::vector<Syndrome> checkSide(const Side& s, bool secondPass, int64_t changedWords, int64_t countedLines) {
    std::vector<Syndrome> matched;
    std::vector<const WordRecord*> coded;
    // Hidden words have a code only when the second pass runs, so without it they are left out and
    // code k belongs to coded[k]. With 5 words, 2 of them hidden, the file holds 4 characters
    // without the pass and 6 with it, end code included.
    for (const WordRecord& w : s.words)
        if (secondPass || !(w.flags & wordHidden))
            coded.push_back(&w);
    EXPECT_EQ(s.wordCodes.size(), coded.size() + 1);
    EXPECT_EQ(s.lineCodes.size(), size_t(s.lines) + 1);
    EXPECT_EQ(s.lineCodes.find('E'), s.lineCodes.size() - 1);
    EXPECT_EQ(s.lineCodes.find_first_not_of("MXCBSE"), std::string::npos);
    EXPECT_EQ(s.wordCodes.find_first_not_of("MCE"), std::string::npos);
    // The line counters leave out lines without visible words, while the line codes above cover
    // every line.
    EXPECT_EQ(countedLines, s.linesWithVisibleWords);
    int64_t changed = 0;
    // Bounded by both sizes, because a failed EXPECT above does not end the function.
    for (size_t k = 0; k < coded.size() && k < s.wordCodes.size(); ++k) {
        const bool hidden = coded[k]->flags & wordHidden;
        if (s.wordCodes[k] == 'C' && !hidden)
            ++changed;
        if (s.wordCodes[k] == 'M' && !hidden)
            matched.push_back(coded[k]->syndrome);
    }
    EXPECT_EQ(changed, changedWords);
    return matched;
}

// wordsOf resets the reader and reads the source again, so this must run while the streams of the
// last comparison are still open.
Side sideOf(TextReader& reader, const std::string& wordCodes, const std::string& lineCodes) {
    Side s;
    s.words = wordsOf(reader);
    s.wordCodes = wordCodes;
    s.lineCodes = lineCodes;
    for (const WordRecord& w : s.words) {
        s.lines += (w.flags & wordLineStart) ? 1 : 0;
        s.linesWithVisibleWords += (w.flags & wordLineEnd) && !(w.flags & wordHidden) ? 1 : 0;
    }
    return s;
}

TEST(DriverRandom, WorkFilesDescribeBothFiles) {
    std::mt19937 rng(20240607);
    SourceFiles files;
    // Before editing, a text has up to 120 lines of 6 words, or 720 words: more than the small
    // rings hold and far fewer than 65000.
    const int32_t rings[] = {40, 64, 150, 65000};
    const int32_t contexts[] = {0, 1, 2, 5};
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> lineCount(0, 120), coin(0, 1), four(0, 3), type(0, 2);
        std::vector<std::string> oldLines;
        for (int n = lineCount(rng), k = 0; k < n; ++k)
            oldLines.push_back(randomLine(rng));
        std::vector<std::string> newLines = randomEdit(oldLines, rng);
        if (coin(rng))
            std::swap(oldLines, newLines);

        // Resets all settings to their defaults first, so it has to come before the two index
        // settings below.
        useSettings(Type(type(rng)), coin(rng), contexts[four(rng)]);
        settings.ignoreBlankLinesIndex = coin(rng);
        settings.preferLinesIndex = coin(rng);
        RunOptions options;
        options.ring = rings[four(rng)];
        SCOPED_TRACE("round " + std::to_string(round) + " type " + std::to_string(settings.comparisonTypeIndex) +
                     " ring " + std::to_string(options.ring));

        Codes c = compareTexts(files, joined(oldLines), joined(newLines), options);
        const bool secondPass = settings.secondPassNeeded != 0;
        Side oldFile = sideOf(oldReader, c.oldWord, c.oldLine);
        Side newFile = sideOf(newReader, c.newWord, c.newLine);

        EXPECT_EQ(c.align.find('E'), c.align.size() - 1);
        EXPECT_EQ(c.align.find_first_not_of("BONE"), std::string::npos);
        // A 'B' stands for a line on both sides and counts for each: 8 B, 2 O and 4 N mean 10 old
        // and 12 new lines.
        EXPECT_EQ(count(c.align, 'B') + count(c.align, 'O'), oldFile.lines);
        EXPECT_EQ(count(c.align, 'B') + count(c.align, 'N'), newFile.lines);

        std::vector<Syndrome> oldMatched =
            checkSide(oldFile, secondPass, wordsDeleted, linesDeleted + linesMatched);
        std::vector<Syndrome> newMatched =
            checkSide(newFile, secondPass, wordsInserted, linesInserted + linesMatched);
        // Matched words pair one to one, in order, with equal Syndromes.
        EXPECT_EQ(int64_t(oldMatched.size()), wordsMatched);
        EXPECT_EQ(oldMatched, newMatched);
        // Ends at the first failing round, so the trace names just that one.
        if (HasFailure())
            break;
    }
}

}  // namespace
