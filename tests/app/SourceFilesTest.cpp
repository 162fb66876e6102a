// The kinds of file the comparison may read, and the check that keeps the
// Print To target off the files the program reads.

#include "app/SourceFiles.h"

#include "EndToEnd.h"

#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/WorkFiles.h"
#include "files/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(SourceFiles, TakesRegularFilesAndTheNullDeviceOnly) {
    TempDir dir;
    dir.makeFile("plain.c", "int x;\n");
    dir.makeDir("folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        bool taken;
    } cases[] = {
        {dir / "plain.c", true},
        {"/dev/null", true},
        {dir / "folder", false},
        {dir / "pipe", false},  // refused at once, without waiting for a writer
        {dir / "missing.c", false},
        {"/dev/zero", false},
        {"", false},
    };
    for (const Case& c : cases) {
        FILE* stream = nullptr;
        EXPECT_EQ(openSourceFile(stream, c.path.c_str()), c.taken) << c.path;
        EXPECT_EQ(stream != nullptr, c.taken) << c.path;
        closeStream(stream);
    }
}

TEST(SourceFiles, OpenedFileReadsFromTheStart) {
    TempDir dir;
    dir.makeFile("plain.c", "first\nsecond\n");
    FILE* stream = nullptr;
    ASSERT_TRUE(openSourceFile(stream, (dir / "plain.c").c_str()));
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "first\n");
    // Opening again closes the first stream and starts over.
    ASSERT_TRUE(openSourceFile(stream, (dir / "plain.c").c_str()));
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    EXPECT_STREQ(line, "first\n");
    closeStream(stream);
}

TEST(SourceFiles, SeesAnOpenSourceThroughEveryName) {
    TempDir dir;
    dir.makeFile("old.c", "old\n");
    dir.makeFile("new.c", "new\n");
    dir.makeFile("other.lst", "");
    ASSERT_EQ(link((dir / "old.c").c_str(), (dir / "hard.lst").c_str()), 0);
    ASSERT_EQ(symlink((dir / "new.c").c_str(), (dir / "soft.lst").c_str()), 0);
    ASSERT_TRUE(openSourceFile(oldSourceStream, (dir / "old.c").c_str()));
    ASSERT_TRUE(openSourceFile(newSourceStream, (dir / "new.c").c_str()));

    EXPECT_TRUE(pathIsOpenInputFile((dir / "old.c").c_str()));
    EXPECT_TRUE(pathIsOpenInputFile((dir / "hard.lst").c_str()));
    EXPECT_TRUE(pathIsOpenInputFile((dir / "soft.lst").c_str()));
    EXPECT_TRUE(pathIsOpenInputFile((dir.path() + "/./new.c").c_str()));
    EXPECT_FALSE(pathIsOpenInputFile((dir / "other.lst").c_str()));
    EXPECT_FALSE(pathIsOpenInputFile((dir / "not-there.lst").c_str()));
    EXPECT_FALSE(pathIsOpenInputFile(nullptr));

    FILE* writer = std::fopen((dir / "hard.lst").c_str(), "a");
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(streamIsOpenInputFile(writer));
    std::fclose(writer);
    writer = std::fopen((dir / "other.lst").c_str(), "a");
    EXPECT_FALSE(streamIsOpenInputFile(writer));
    std::fclose(writer);

    closeStream(oldSourceStream);
    closeStream(newSourceStream);
    // With nothing open, nothing is a source.
    EXPECT_FALSE(pathIsOpenInputFile((dir / "old.c").c_str()));
}

// The null device as a source, in the real program, with every option that
// makes the comparison read its sources a second time: the second reading
// opens the device too, not a file named like it in the working directory.
TEST(SourceFiles, TheNullDeviceIsReadAgainWhenASecondPassIsNeeded) {
    struct Case {
        const char* option;
        void (*set)(SettingsBlock&);
    } cases[] = {
        {"ignore blank lines", [](SettingsBlock& b) { b.ignoreBlankLinesIndex = 1; setText(b.ignoreBlankLines, "YES"); }},
        {"verify matches", [](SettingsBlock& b) { b.verifyMatchesIndex = 1; setText(b.verifyMatches, "YES"); }},
        {"excluded columns",
         [](SettingsBlock& b) {
             b.expandTabStopsIndex = 1;
             setText(b.expandTabStops, "YES");
             b.excludeColumnCount = 2;
             b.excludeColumns[0] = 0;
             b.excludeColumns[1] = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        for (const bool decoy : {false, true}) {
            RunDirectory dir;
            dir.makeFile("old.c", "int a;\n\nint b;\n");
            if (decoy)
                dir.makeFile("nul", "a file that only shares the device's name\n");
            dir.prepareParameters(c.set);
            const ProgramOutcome outcome = dir.run({"/esc=", "old.c", "NUL", "out"}, "key esc\n");
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            EXPECT_EQ(outcome.err.find("have changed"), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.out.find("THAT'S ALL FOLKS"), std::string::npos) << outcome.out;
            EXPECT_NE(outcome.out.find(" 0 INS"), std::string::npos) << outcome.out;
        }
    }
}

}  // namespace
