// Comparisons held in objects of their own: each keeps its own sources,
// sides, counters, widths and results, so two prepared side by side and run
// one after the other give what each gives alone.

#include "DriverTestFixture.h"

#include "engine/MemorySink.h"

#include <memory>

namespace {

using namespace driver_test;

struct Pair {
    std::string oldText, newText;
};

struct Seen {
    Codes codes;
    Counters counters;
    int32_t longestLine = 0;
};

// Counters has six members of one type and is filled by position, so a swapped pair here would
// still compile and show only as a mismatch with currentCounters.
Counters countersOf(const Comparison& c) {
    const ComparisonCounts& k = c.counts;
    return {k.wordsDeleted, k.wordsMatched, k.wordsInserted, k.linesDeleted, k.linesMatched, k.linesInserted};
}

void expectSame(const Seen& got, const Seen& alone) {
    EXPECT_EQ(got.codes.oldWord, alone.codes.oldWord);
    EXPECT_EQ(got.codes.newWord, alone.codes.newWord);
    EXPECT_EQ(got.codes.align, alone.codes.align);
    EXPECT_EQ(got.codes.oldLine, alone.codes.oldLine);
    EXPECT_EQ(got.codes.newLine, alone.codes.newLine);
    EXPECT_EQ(got.counters, alone.counters);
    EXPECT_EQ(got.longestLine, alone.longestLine);
}

// Runs each pair alone through compareFiles for a reference, then prepares both objects before
// running either, so that state shared between them could be overwritten by the second preparation
// and show up in expectSame.
TEST(ComparisonObjects, TwoPreparedSideBySideEachGiveTheirOwnResult) {
    useSettings(WORD, false, 1);
    settings.verifyMatchesIndex = 1;  // the second pass reads each object's own sources
    SourceFiles files;
    const Pair pairs[2] = {
        {"a b c\nd e f\ng h i\n", "a b c\nd x f\ng h i\nj\n"},
        {"one two\nthree four five six seven\n", "zero\none two\nthree four six seven\n"},
    };

    Seen alone[2];
    std::string paths[2][2];
    for (int k = 0; k < 2; ++k) {
        paths[k][0] = files.write("old" + std::to_string(k) + ".txt", pairs[k].oldText);
        paths[k][1] = files.write("new" + std::to_string(k) + ".txt", pairs[k].newText);
        compareFiles(paths[k][0], paths[k][1]);
        // Taken before the next turn of the loop, because the following compareFiles run replaces
        // the work files and the counters.
        alone[k] = {readAllCodes(), currentCounters(), currentComparison().widths.longestLine};
    }
    // Guards the test itself: if both pairs gave equal codes, a mix-up between the objects could
    // pass unseen. The new texts have 10 and 7 words, so their code strings should differ in
    // length.
    ASSERT_NE(alone[0].codes.newWord, alone[1].codes.newWord);

    std::unique_ptr<Comparison> objects[2] = {std::make_unique<Comparison>(), std::make_unique<Comparison>()};
    MemorySink sinks[2];
    for (int k = 0; k < 2; ++k) {
        Comparison& c = *objects[k];
        c.sink = &sinks[k];
        c.oldSourceStream = std::fopen(paths[k][0].c_str(), "r");
        c.newSourceStream = std::fopen(paths[k][1].c_str(), "r");
        prepareCycle(c);
        prepareType(c);
        prepareJob(c, paths[k][0].c_str(), paths[k][1].c_str());
    }
    for (std::unique_ptr<Comparison>& c : objects)
        runComparison(*c);
    Seen got[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(objects[k]->comparisonFailed + objects[k]->stopComparison, 0);
        const MemorySink& sink = sinks[k];
        // Listed in the member order of Codes. readCodes keeps the closing end code in its
        // strings, so the sink's text must hold it too to compare equal.
        got[k].codes = {sink.text(ResultStream::oldWords), sink.text(ResultStream::newWords),
                        sink.text(ResultStream::alignment), sink.text(ResultStream::oldLines),
                        sink.text(ResultStream::newLines)};
        got[k].counters = countersOf(*objects[k]);
        got[k].longestLine = objects[k]->widths.longestLine;
        expectSame(got[k], alone[k]);
        // The test opened these streams itself, so no later compareFiles run would close them.
        closeStream(objects[k]->oldSourceStream);
        closeStream(objects[k]->newSourceStream);
    }
}

}  // namespace
