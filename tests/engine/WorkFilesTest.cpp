// The work-file routines: making, checking, rewinding and reading the five
// work files, and the free space of the temporary directory.

#include "common/MessageLine.h"
#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"
#include "engine/WorkFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

namespace {

FILE** const five[] = {&oldWordCodeFile, &newWordCodeFile, &alignmentFile, &oldLineCodeFile, &newLineCodeFile};

class WorkFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/marblisk-workfiles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const char* old = std::getenv("TMPDIR");
        savedTmpdir_ = old ? old : "";
        hadTmpdir_ = old != nullptr;
        setenv("TMPDIR", dir_.c_str(), 1);
        closeAll();
        stopComparison = 0;
        comparisonFailed = 0;
        workFileWriteFailed = 0;
        clearMessageLine();
    }
    void TearDown() override {
        closeAll();
        if (hadTmpdir_)
            setenv("TMPDIR", savedTmpdir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        rmdir(dir_.c_str());
        stopComparison = 0;
        comparisonFailed = 0;
        workFileWriteFailed = 0;
    }
    static void closeAll() {
        for (FILE** f : five)
            closeStream(*f);
    }
    static bool openAll() { return workFileSink.open(); }
    int entriesInDir() const {
        int n = 0;
        DIR* d = opendir(dir_.c_str());
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                ++n;
        closedir(d);
        return n;
    }

    std::string dir_;
    std::string savedTmpdir_;
    bool hadTmpdir_ = false;
};

TEST_F(WorkFilesTest, MadeInTmpdirAndUnlinkedAtOnce) {
    EXPECT_TRUE(openAll());
    for (FILE** f : five)
        ASSERT_NE(*f, nullptr);
    EXPECT_EQ(entriesInDir(), 0);
    // An open work file is kept, not replaced.
    FILE* before = oldWordCodeFile;
    EXPECT_TRUE(openWorkFile(oldWordCodeFile));
    EXPECT_EQ(oldWordCodeFile, before);
    EXPECT_EQ(checkWorkFiles(), 0);
}

TEST_F(WorkFilesTest, MissingDirectoryStopsTheComparison) {
    setenv("TMPDIR", (dir_ + "/absent").c_str(), 1);
    EXPECT_FALSE(openAll());
    EXPECT_EQ(oldWordCodeFile, nullptr);
    EXPECT_STREQ(messageLine, "***   Can't open temporary files   ***");
    // The missing streams count as errors and the message stays.
    EXPECT_EQ(checkWorkFiles(), 1);
    EXPECT_STREQ(messageLine, "***   Can't open temporary files   ***");
    rewindWorkFiles();  // skips the missing streams
}

TEST_F(WorkFilesTest, EmptyTmpdirMeansTmp) {
    setenv("TMPDIR", "", 1);
    EXPECT_STREQ(temporaryDirectory(), "/tmp");
    unsetenv("TMPDIR");
    EXPECT_STREQ(temporaryDirectory(), "/tmp");
}

TEST_F(WorkFilesTest, WriteErrorIsReported) {
    openAll();
    FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    std::swap(full, alignmentFile);
    std::fputs("BBBE", alignmentFile);  // buffered: fails only at the flush
    EXPECT_EQ(checkWorkFiles(), 1);
    EXPECT_STREQ(messageLine, " *** Disk I/O Error - Out of Space? ***");
    std::swap(full, alignmentFile);
    std::fclose(full);

    clearMessageLine();
    workFileWriteFailed = 1;  // a line-code file failed before its rewind
    EXPECT_EQ(checkWorkFiles(), 1);
    EXPECT_STREQ(messageLine, " *** Disk I/O Error - Out of Space? ***");
}

// The sink's end of a stream: the file is flushed and rewound for its
// readers, and a write that failed is said though the rewind clears the
// stream's error indicator.
TEST_F(WorkFilesTest, AFinishedStreamIsRewoundAndItsWriteErrorSurvivesTheRewind) {
    ASSERT_TRUE(openAll());
    workFileSink.write(ResultStream::alignment, "BONE", 4);
    EXPECT_TRUE(workFileSink.finish(ResultStream::alignment));
    EXPECT_EQ(std::ftell(alignmentFile), 0L);
    std::string read;
    for (int i = 0; i < 4; ++i)
        read += readWorkCode(alignmentFile);
    EXPECT_EQ(read, "BONE");

    FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    std::swap(full, oldLineCodeFile);
    workFileSink.write(ResultStream::oldLines, "CCCE", 4);
    EXPECT_FALSE(workFileSink.finish(ResultStream::oldLines));
    EXPECT_FALSE(std::ferror(oldLineCodeFile));
    std::swap(full, oldLineCodeFile);
    std::fclose(full);
}

TEST_F(WorkFilesTest, FailedComparisonKeepsItsMessage) {
    openAll();
    failComparison(currentComparison(), sourceChangedMessage);
    failComparison(currentComparison(), readErrorMessage);  // the first reason stays
    EXPECT_EQ(checkWorkFiles(), 1);
    EXPECT_STREQ(messageLine, sourceChangedMessage);
}

TEST_F(WorkFilesTest, ReadersStopAtTheEndCode) {
    openAll();
    // An earlier, longer comparison left bytes behind the new end code.
    std::fputs("MMCCMMM", oldWordCodeFile);
    std::rewind(oldWordCodeFile);
    std::fputs("CE", oldWordCodeFile);
    rewindWorkFiles();
    std::string read;
    for (int i = 0; i < 5; ++i)
        read += readWorkCode(oldWordCodeFile);
    EXPECT_EQ(read, "CEEEE");
    // A file without an end code reads as if it had one.
    EXPECT_EQ(readWorkCode(newWordCodeFile), codeEnd);
    EXPECT_EQ(readWorkCode(nullptr), codeEnd);
}

TEST_F(WorkFilesTest, RewindFreesTheComparisonArrays) {
    openAll();
    prepareCycle();
    EXPECT_TRUE(comparisonArraysAllocated());
    rewindWorkFiles();
    EXPECT_FALSE(comparisonArraysAllocated());
    rewindWorkFiles();  // nothing left to free
}

TEST_F(WorkFilesTest, FreeBytes) {
    EXPECT_GT(tempDriveFreeBytes(), 0);
    EXPECT_GT(freeBytesIn(dir_.c_str()), 0);
    EXPECT_EQ(freeBytesIn((dir_ + "/absent").c_str()), 0);
}

TEST(StreamRoutines, BufferAndClose) {
    FILE* stream = std::tmpfile();
    bufferStream(stream);
    bufferStream(nullptr);
    closeStream(stream);
    EXPECT_EQ(stream, nullptr);
    closeStream(stream);  // nothing to close
}

TEST(StreamRoutines, RoundedCap) {
    EXPECT_EQ(roundedCap(524288, 65000), 65000);
    EXPECT_EQ(roundedCap(12345, 65000), 12300);
    EXPECT_EQ(roundedCap(99, 65000), 0);
    EXPECT_EQ(roundedCap(16777216 / 80, 200000), 200000);
}

}  // namespace
