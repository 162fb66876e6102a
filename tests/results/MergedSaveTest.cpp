#include "results/MergedSave.h"

#include "common/MessageLine.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "files/FileSpec.h"
#include "files/PrintStream.h"
#include "files/TempDir.h"
#include "results/BounceTestRows.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace bounce_test;

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two source files, the alignment stream of their comparison and the Print
// To target, set up as the results display leaves them before F12.
class MergedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        clearMessageLine();
        savedOldSource = oldReader.source;
        savedNewSource = newReader.source;
        oldReader.source = &oldStream;
        newReader.source = &newStream;
        target = dir / "merged.txt";
    }
    void TearDown() override {
        listStream.close();
        closeStream(alignmentFile);
        closeStream(oldStream);
        closeStream(newStream);
        oldReader.source = savedOldSource;
        newReader.source = savedNewSource;
    }

    // Writes the sources and the alignment letters (the end code is added).
    void compared(const std::string& oldText, const std::string& newText, const std::string& alignment) {
        dir.makeFile("old.txt", oldText);
        dir.makeFile("new.txt", newText);
        oldStream = std::fopen((dir / "old.txt").c_str(), "r");
        newStream = std::fopen((dir / "new.txt").c_str(), "r");
        ASSERT_NE(oldStream, nullptr);
        ASSERT_NE(newStream, nullptr);
        alignmentFile = std::tmpfile();
        ASSERT_NE(alignmentFile, nullptr);
        std::fputs((alignment + "E").c_str(), alignmentFile);
        std::rewind(alignmentFile);
    }

    // Opens the Print To target as the prompt does: name resolved into
    // listSpec, listStream opened for writing.
    void openTarget(const std::string& name) {
        std::snprintf(listSpec.spec, sizeof listSpec.spec, "%s", name.c_str());
        listSpec.normalize();
        listSpec.resolve(nullptr);
        ASSERT_EQ(listStream.open(listSpec), 1);
    }

    bool save(TestRows& rows, uint8_t displayedSide) {
        uint32_t topRow = 0;
        return writeMergedFile(rows, topRow, displayedSide, mergedSaveTargetPath());
    }

    TempDir dir;
    std::string target;
    FILE* oldStream = nullptr;
    FILE* newStream = nullptr;
    FILE** savedOldSource = nullptr;
    FILE** savedNewSource = nullptr;
};

// old: one two three gone four; new: one TWO three extra four.
// Rows: 0 B 1/1, 1 B 2/2, 2 B 3/3, 3 O 4, 4 N 4, 5 B 5/5, 6 end.
const char* const oldFile = "one\ntwo\nthree\ngone\nfour\n";
const char* const newFile = "one\nTWO\nthree\nextra\nfour\n";
const char* const alignment = "BBBONB";

TestRows changedRows() { return {paired(1, 1), paired(2, 2), paired(3, 3), oldOnly(4), newOnly(4), paired(5, 5), endRow()}; }

struct MergeCase {
    const char* name;
    uint8_t displayedSide;
    std::vector<uint32_t> bounced;
    int32_t prefix;
    const char* expected;
};

class MergeCaseTest : public MergedSaveTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeCaseTest, WritesTheDisplayedFileWithTheBouncedRowsTaken) {
    const MergeCase& c = GetParam();
    compared(oldFile, newFile, alignment);
    openTarget(target);
    settings.prefixBouncedLinesIndex = c.prefix;
    TestRows rows = changedRows();
    for (uint32_t row : c.bounced)
        rows.bounced({row});
    EXPECT_TRUE(save(rows, c.displayedSide)) << messageLine;
    EXPECT_EQ(readWhole(target), c.expected);
    EXPECT_FALSE(listStream.isOpen());
    EXPECT_STREQ(messageLine, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MergeCaseTest,
    ::testing::Values(
        MergeCase{"NothingBouncedNew", 1, {}, 0, "one\nTWO\nthree\nextra\nfour\n"},
        MergeCase{"NothingBouncedOld", 0, {}, 0, "one\ntwo\nthree\ngone\nfour\n"},
        MergeCase{"PairedRowTakesTheOldLine", 1, {1}, 0, "one\ntwo\nthree\nextra\nfour\n"},
        MergeCase{"OldOnlyRowIsInserted", 1, {3}, 0, "one\nTWO\nthree\ngone\nextra\nfour\n"},
        MergeCase{"NewOnlyRowIsLeftOut", 1, {4}, 0, "one\nTWO\nthree\nfour\n"},
        MergeCase{"OldDisplayedTakesNewLines", 0, {1, 4}, 0, "one\nTWO\nthree\ngone\nextra\nfour\n"},
        MergeCase{"OldDisplayedDropsItsBouncedLine", 0, {3}, 0, "one\ntwo\nthree\nfour\n"},
        MergeCase{"EndRowBitChangesNothing", 1, {6}, 0, "one\nTWO\nthree\nextra\nfour\n"},
        MergeCase{"PrefixMarksTakenLinesOnly", 1, {1, 3, 4}, 1, "one\n<->two\nthree\n<->gone\nfour\n"}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST_F(MergedSaveTest, CollapsedLinesAndSeparatorBitsAreWrittenAsNotBounced) {
    // Lines 1-3 match and stand behind one separator row, whose bit is set.
    compared("a\nb\nc\nd\ne\n", "a\nb\nc\nD\ne\n", "BBBBB");
    openTarget(target);
    TestRows rows{separator(), paired(4, 4), paired(5, 5), endRow()};
    rows.bounced({0});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "a\nb\nc\nD\ne\n");

    compared("a\nb\nc\nd\ne\n", "a\nb\nc\nD\ne\n", "BBBBB");
    openTarget(target);
    rows.bounced({1});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "a\nb\nc\nd\ne\n");
}

TEST_F(MergedSaveTest, ADisplayCutShortStillWritesTheWholeFile) {
    compared("o1\no2\no3\n", "n1\nn2\nn3\n", "BBB");
    openTarget(target);
    // The "-mem-" end row follows the first row.
    TestRows rows{paired(1, 1), endRow()};
    rows.bounced({0, 1});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "o1\nn2\nn3\n");
}

TEST_F(MergedSaveTest, AnAbortedComparisonKeepsTheRestOfTheDisplayedFile) {
    // The comparison stopped after the first row: the alignment stream ends
    // there, but the merged file still holds all of the displayed file.
    compared("o1\no2\no3\n", "n1\nn2\nn3\n", "B");
    openTarget(target);
    TestRows rows{paired(1, 1), endRow()};
    rows.bounced({0});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "o1\nn2\nn3\n");
}

TEST_F(MergedSaveTest, LinesComeOutByteForByte) {
    // A line longer than one piece, a NUL inside a line, CR LF line ends and
    // a last line without its end.
    const std::string longOld(400, 'x');
    const std::string longNew(400, 'y');
    const std::string oldText = longOld + "\n" + std::string("a\0b\r\n", 5) + "tail";
    const std::string newText = longNew + "\n" + std::string("A\0B\r\n", 5) + "TAIL";
    // The long line is read in two pieces, so it has two rows.
    compared(oldText, newText, "BBBB");
    openTarget(target);
    TestRows none{paired(1, 1), paired(2, 2), paired(3, 3), paired(4, 4), endRow()};
    EXPECT_TRUE(save(none, 1));
    EXPECT_EQ(readWhole(target), newText);

    compared(oldText, newText, "BBBB");
    openTarget(target);
    settings.prefixBouncedLinesIndex = 1;
    TestRows all{paired(1, 1), paired(2, 2), paired(3, 3), paired(4, 4), endRow()};
    all.bounced({0, 1, 2, 3});
    EXPECT_TRUE(save(all, 1));
    // One mark per output line: none inside the long line.
    EXPECT_EQ(readWhole(target), "<->" + longOld + "\n<->" + std::string("a\0b\r\n", 5) + "<->tail");
}

TEST_F(MergedSaveTest, TheSaveReplacesWhatEarlierReportsWrote) {
    compared(oldFile, newFile, alignment);
    openTarget(target);
    const std::string report(5000, 'r');
    std::fputs(report.c_str(), listStream.file());
    TestRows rows = changedRows();
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), newFile);
}

TEST_F(MergedSaveTest, TheTargetKeepsItsModeAndItsSymbolicLink) {
    compared(oldFile, newFile, alignment);
    dir.makeFile("real.txt", "old contents\n");
    chmod((dir / "real.txt").c_str(), 0640);
    std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
    openTarget(dir / "link.txt");
    TestRows rows = changedRows();
    EXPECT_TRUE(save(rows, 1));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readWhole(dir / "real.txt"), newFile);
    struct stat status {};
    ASSERT_EQ(stat((dir / "real.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

TEST_F(MergedSaveTest, AFileWithAnotherNameIsRewrittenInPlace) {
    compared(oldFile, newFile, alignment);
    dir.makeFile("twin.txt", "");
    ASSERT_EQ(link((dir / "twin.txt").c_str(), target.c_str()), 0);
    openTarget(target);
    std::fputs(std::string(3000, 'r').c_str(), listStream.file());
    TestRows rows = changedRows();
    EXPECT_TRUE(save(rows, 0));
    // Both names still share one file, cut to the merged text.
    EXPECT_EQ(readWhole(dir / "twin.txt"), oldFile);
    EXPECT_EQ(readWhole(target), oldFile);
}

TEST_F(MergedSaveTest, ADirectoryThatTakesNoNewFileIsWrittenInPlace) {
    if (geteuid() == 0)
        GTEST_SKIP() << "directory permissions do not bind root";
    compared(oldFile, newFile, alignment);
    dir.makeDir("locked");
    const std::string locked = dir / "locked/merged.txt";
    dir.makeFile("locked/merged.txt", "");
    openTarget(locked);
    std::fputs(std::string(3000, 'r').c_str(), listStream.file());
    chmod((dir / "locked").c_str(), 0555);
    TestRows rows = changedRows();
    const bool saved = save(rows, 1);
    chmod((dir / "locked").c_str(), 0755);
    EXPECT_TRUE(saved) << messageLine;
    EXPECT_EQ(readWhole(locked), newFile);
}

TEST_F(MergedSaveTest, ASourceEndingEarlyFailsAndLeavesTheTargetAsItWas) {
    // The alignment stream has one row more than the files have lines.
    compared("one\ntwo\n", "one\ntwo\n", "BBB");
    openTarget(target);
    std::fputs("earlier report\n", listStream.file());
    std::fflush(listStream.file());
    TestRows rows{paired(1, 1), paired(2, 2), paired(3, 3), endRow()};
    uint32_t topRow = 2;
    EXPECT_FALSE(writeMergedFile(rows, topRow, 1, mergedSaveTargetPath()));
    EXPECT_EQ(topRow, 2u);
    EXPECT_NE(std::strstr(messageLine, "Merged File Not Saved"), nullptr) << messageLine;
    EXPECT_EQ(readWhole(target), "earlier report\n");
    EXPECT_FALSE(listStream.isOpen());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(MergedSaveTest, WithoutAnOpenTargetNothingIsWrittenAndTheReasonIsShown) {
    compared(oldFile, newFile, alignment);
    TestRows rows = changedRows();
    EXPECT_FALSE(save(rows, 1));
    EXPECT_NE(std::strstr(messageLine, "Print To"), nullptr) << messageLine;
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(MergedSaveTest, AWriteErrorIsReportedNotTakenForSuccess) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    compared(oldFile, newFile, alignment);
    openTarget("/dev/full");
    TestRows rows = changedRows();
    EXPECT_FALSE(save(rows, 1));
    EXPECT_NE(std::strstr(messageLine, "Write Error"), nullptr) << messageLine;
    EXPECT_FALSE(listStream.isOpen());
}

TEST_F(MergedSaveTest, TheNullDeviceTakesTheSave) {
    compared(oldFile, newFile, alignment);
    openTarget("NUL");
    TestRows rows = changedRows();
    EXPECT_TRUE(save(rows, 1)) << messageLine;
    EXPECT_FALSE(listStream.isOpen());
}

// A results screen as the job body sees it.
struct FakeScreen {
    explicit FakeScreen(TestRows& rows) : rows(rows), corcor(rows.corcor.data()), corlin(rows.corlin.data()),
                                           bounce(rows.bounce.data()) {}
    int32_t lineNumber(uint32_t record) { return rows.recordLineNumber(record); }
    uint16_t firstCell(uint32_t record) { return rows.recordFirstCell(record); }
    TestRows& rows;
    const uint8_t* corcor;
    const uint32_t* corlin;
    const uint32_t* bounce;
    uint32_t topRow = 3;
    uint8_t displayedSide = 1;
    int32_t bouncedUnsaved = 1;
    IWindow* screen = nullptr;
};

TEST_F(MergedSaveTest, TheJobClearsTheUnsavedMarkOnlyWhenTheSaveSucceeded) {
    compared(oldFile, newFile, alignment);
    TestRows rows = changedRows();
    rows.bounced({1});
    FakeScreen failing(rows);
    saveMergedFileOf(failing, rows.rowCount());
    EXPECT_EQ(failing.bouncedUnsaved, 1);

    openTarget(target);
    FakeScreen screen(rows);
    saveMergedFileOf(screen, rows.rowCount());
    EXPECT_EQ(screen.bouncedUnsaved, 0);
    EXPECT_EQ(screen.topRow, 3u);
    EXPECT_EQ(readWhole(target), "one\ntwo\nthree\nextra\nfour\n");
}

}  // namespace
