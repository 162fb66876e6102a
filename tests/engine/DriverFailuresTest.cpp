// Comparisons cut short: Escape, work files that cannot be made, sources that
// change or cannot be read. Each leaves five well-formed work files, and a
// failed one says why and is not to be shown.

#include "DriverTestFixture.h"

#include "engine/EngineOutlet.h"

#include <cstdlib>

namespace {

using namespace driver_test;

FILE** const five[] = {&oldWordCodeFile, &newWordCodeFile, &alignmentFile, &oldLineCodeFile, &newLineCodeFile};

// Every byte of a work file, end code or not.
std::string rawBytes(FILE* stream) {
    std::string s;
    std::rewind(stream);
    for (int c; (c = std::fgetc(stream)) != EOF;)
        s += static_cast<char>(c);
    return s;
}

class CountingOutlet : public EngineOutlet {
public:
    int finished = 0;
    void comparisonStarted() override {}
    void progress(const ComparisonCounts&) override {}
    void verificationFixup(int32_t, int32_t) override {}
    void comparisonEnded() override { ++finished; }
};

class DriverFailures : public ::testing::Test {
protected:
    void SetUp() override {
        freshWorkFiles();
        setEngineOutlet(&outlet);
    }
    // Fresh work files, so that every byte in them is the next comparison's.
    static void freshWorkFiles() {
        for (FILE** f : five)
            closeStream(*f);
    }
    void TearDown() override {
        setEngineOutlet(nullptr);
        abortKey = 0;
    }
    // Each work file holds exactly one end code, as its last byte, and only
    // the letters of its kind before it.
    void expectWellFormed() {
        const char* letters[] = {"MC", "MC", "BON", "MXCBS", "MXCBS"};
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            ASSERT_NE(*five[k], nullptr);
            std::string bytes = rawBytes(*five[k]);
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(bytes.find('E'), bytes.size() - 1);
            EXPECT_EQ(bytes.substr(0, bytes.size() - 1).find_first_not_of(letters[k]), std::string::npos);
        }
    }
    SourceFiles files;
    CountingOutlet outlet;
};

std::string manyLines(int n, int salt) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += 'w';
        s += std::to_string((i * 7919 + salt) % 5003);
        s += " x";
        s += std::to_string(i % 17);
        s += '\n';
    }
    return s;
}

TEST_F(DriverFailures, EscapeEndsTheComparisonEarly) {
    useSettings(WORD, false, 5);
    std::string oldPath = files.write("old.txt", manyLines(40000, 1));
    std::string newPath = files.write("new.txt", manyLines(40000, 2));
    abortKey = 27;  // Escape before the first depth step
    EXPECT_EQ(compareFiles(oldPath, newPath), 0);  // aborted, not failed: still shown
    EXPECT_EQ(abortComparison, 1);
    EXPECT_EQ(outlet.finished, 1);
    expectWellFormed();
    // Only the first window was emitted.
    EXPECT_LE(wordsDeleted + wordsMatched, int64_t(ringSize));
    EXPECT_LT(rawBytes(oldWordCodeFile).size(), 80000u);
}

TEST_F(DriverFailures, WorkFilesThatCannotBeMadeStopTheComparison) {
    useSettings(LINE, false, 5);
    std::string oldPath = files.write("old.txt", "a\n");
    std::string newPath = files.write("new.txt", "b\n");
    const char* saved = std::getenv("TMPDIR");
    std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", (files.dir() + "/absent").c_str(), 1);
    EXPECT_EQ(compareFiles(oldPath, newPath), 1);
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_STREQ(messageLine, "***   Can't open temporary files   ***");
    EXPECT_EQ(wordsMatched + wordsDeleted + wordsInserted, 0);
    EXPECT_EQ(outlet.finished, 1);
    // The next comparison makes its files and runs.
    EXPECT_EQ(compareFiles(oldPath, newPath), 0);
    expectWellFormed();
}

TEST_F(DriverFailures, AWorkFileThatCannotBeWrittenFailsTheComparison) {
    FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    useSettings(LINE, false, 0);
    std::string oldPath = files.write("old.txt", "a\nb\nc\n");
    std::string newPath = files.write("new.txt", "x\ny\nz\n");
    // The line-code file is rewound at its end, which clears its error
    // indicator: the failure must be noted before.
    oldLineCodeFile = full;
    EXPECT_EQ(compareFiles(oldPath, newPath), 1);
    EXPECT_STREQ(messageLine, " *** Disk I/O Error - Out of Space? ***");
    EXPECT_EQ(outlet.finished, 1);
    closeStream(oldLineCodeFile);
}

TEST_F(DriverFailures, SourcesThatChangeFailTheComparison) {
    struct Case {
        const char* name;
        std::string oldText;
        std::string secondText;  // what the second reader finds in the old file
    };
    const Case cases[] = {
        {"the second reader finds more visible words", "a\n\nb\n", "a\n\nb\nc\n"},
        {"the second reader runs out of words", "a\n\nb\nc\n", "a\n\nb\n"},
        {"the second reader finds other visible words", "a\n\n\nb\n", "a\nx\n\nb\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        freshWorkFiles();
        useSettings(LINE, false, 5);
        settings.ignoreBlankLinesIndex = 1;  // the second pass runs
        std::string oldPath = files.write("old.txt", k.oldText);
        std::string newPath = files.write("new.txt", "a\nb\n");
        std::string secondPath = files.write("second.txt", k.secondText);
        RunOptions options;
        options.secondOld = secondPath.c_str();
        EXPECT_EQ(compareFiles(oldPath, newPath, options), 1);
        EXPECT_STREQ(messageLine, sourceChangedMessage);
        expectWellFormed();
        EXPECT_EQ(oldSecondStream, nullptr);
    }
}

TEST_F(DriverFailures, SourceGrowingDuringTheComparison) {
    useSettings(LINE, false, 5);
    std::string oldPath = files.write("old.txt", "a\nb\n");
    std::string newPath = files.write("new.txt", "a\nb\n");
    oldSourceStream = std::fopen(oldPath.c_str(), "r");
    newSourceStream = std::fopen(newPath.c_str(), "r");
    clearMessageLine();
    prepareCycle();
    prepareType();
    prepareJob(oldPath.c_str(), newPath.c_str());
    FILE* writer = std::fopen(oldPath.c_str(), "a");
    std::fputs("c\n", writer);
    std::fclose(writer);
    runComparison();
    EXPECT_EQ(checkWorkFiles(), 1);
    EXPECT_STREQ(messageLine, sourceChangedMessage);
    rewindWorkFiles();
    expectWellFormed();
    closeStream(oldSourceStream);
    closeStream(newSourceStream);
}

TEST_F(DriverFailures, UnreadableSourceFailsTheComparison) {
    useSettings(WORD, false, 5);
    std::string newPath = files.write("new.txt", "a b\n");
    // A directory opens as a stream, but reading it fails.
    EXPECT_EQ(compareFiles(files.dir(), newPath), 1);
    EXPECT_STREQ(messageLine, readErrorMessage);
    expectWellFormed();
}

}  // namespace
