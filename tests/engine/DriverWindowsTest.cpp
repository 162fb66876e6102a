// Files longer than one window: the driver carries what is not settled into
// the next window, rebases positions, and still pairs every equal line.

#include "DriverTestFixture.h"

#include "engine/EngineOutlet.h"

namespace {

using namespace driver_test;

std::string numberedLines(int count, int changeEvery, const char* changedPrefix) {
    std::string s;
    for (int i = 1; i <= count; ++i) {
        if (changeEvery > 0 && i % changeEvery == 0)
            s += changedPrefix;
        s += "line " + std::to_string(i) + "\n";
    }
    return s;
}

class DriverWindows : public ::testing::Test {
protected:
    SourceFiles files;
};

TEST_F(DriverWindows, IdenticalFilesAcrossSeveralFullWindows) {
    useSettings(LINE, false, 5);
    const int n = 150000;  // more than two windows of the memory plan
    const std::string text = numberedLines(n, 0, "");
    Codes c = compareTexts(files, text, text);
    EXPECT_EQ(c.oldWord, std::string(n, 'M') + "E");
    EXPECT_EQ(c.newWord, c.oldWord);
    EXPECT_EQ(c.align, std::string(n, 'B') + "E");
    EXPECT_EQ(c.oldLine, std::string(n, 'S') + "E");
    EXPECT_EQ(c.newLine, c.oldLine);
    EXPECT_EQ(currentCounters(), (Counters{0, n, 0, 0, n, 0}));
}

TEST_F(DriverWindows, ScatteredChangesInSmallWindows) {
    struct Case {
        const char* name;
        int ring;
        Type type;
    };
    const Case cases[] = {
        {"LINE, ring 64", 64, LINE},
        {"LINE, ring 300", 300, LINE},
        {"WORD, ring 101", 101, WORD},
        {"PGM, ring 250", 250, PGM},
    };
    const int n = 3000;
    const int every = 97;
    const std::string oldText = numberedLines(n, 0, "");
    const std::string newText = numberedLines(n, every, "changed ");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        useSettings(k.type, false, 1);
        RunOptions options;
        options.ring = k.ring;
        Codes c = compareTexts(files, oldText, newText, options);
        const int64_t changed = n / every;
        const int64_t wordsPerLine = 2;
        // A changed line replaces its old line; in WORD and PGM only the
        // added word is changed, but the lines no longer match one to one.
        if (k.type == LINE) {
            EXPECT_EQ(currentCounters(), (Counters{changed, n - changed, changed, changed, n - changed, changed}));
        } else {
            EXPECT_EQ(currentCounters(), (Counters{0, n * wordsPerLine, changed, changed, n - changed, changed}));
        }
        EXPECT_EQ(c.align, std::string(n, 'B') + "E");
        EXPECT_EQ(c.oldLine.size(), size_t(n) + 1);
        EXPECT_EQ(c.newLine.size(), size_t(n) + 1);
        EXPECT_EQ(count(c.newLine, 'C'), changed);
    }
}

TEST_F(DriverWindows, MovedBlockAcrossWindows) {
    useSettings(LINE, false, 3);
    // 2000 lines; lines 101..400 move to the end.
    std::string head, moved, tail;
    for (int i = 1; i <= 2000; ++i) {
        std::string line = "line " + std::to_string(i) + "\n";
        (i <= 100 ? head : i <= 400 ? moved : tail) += line;
    }
    RunOptions options;
    options.ring = 500;
    Codes c = compareTexts(files, head + moved + tail, head + tail + moved, options);
    // Either the block or what it passes is matched, never both: every
    // line is matched except one stretch of 300 on each side, or of 1600.
    EXPECT_EQ(wordsDeleted, wordsInserted);
    EXPECT_EQ(wordsMatched + wordsDeleted, 2000);
    EXPECT_TRUE(wordsDeleted == 300 || wordsDeleted == 1600) << wordsDeleted;
    EXPECT_EQ(count(c.align, 'B') + count(c.align, 'O'), 2000);
    EXPECT_EQ(count(c.align, 'B') + count(c.align, 'N'), 2000);
}

// Records the progress of a comparison.
class ProgressOutlet : public EngineOutlet {
public:
    std::vector<Counters> counts;
    int started = 0;
    int finished = 0;
    void comparisonStarted() override { ++started; }
    void progress(const ComparisonCounts& c) override {
        EXPECT_EQ(started, 1);
        EXPECT_EQ(finished, 0);
        counts.push_back(
            {c.wordsDeleted, c.wordsMatched, c.wordsInserted, c.linesDeleted, c.linesMatched, c.linesInserted});
    }
    void verificationFixup(int32_t, int32_t) override {}
    void comparisonEnded() override { ++finished; }
};

TEST_F(DriverWindows, ProgressAfterEveryWindow) {
    useSettings(LINE, false, 5);
    ProgressOutlet outlet;
    setEngineOutlet(&outlet);
    RunOptions options;
    options.ring = 100;
    compareTexts(files, numberedLines(1000, 0, ""), numberedLines(1000, 10, "changed "), options);
    setEngineOutlet(nullptr);
    // One report before each window and one before the end; the last shows
    // the final counts.
    ASSERT_GE(outlet.counts.size(), 11u);
    EXPECT_EQ(outlet.counts.front(), (Counters{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(outlet.counts.back(), (Counters{100, 900, 100, 100, 900, 100}));
    EXPECT_EQ(outlet.finished, 1);
}

}  // namespace
