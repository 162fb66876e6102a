#include "results/MergedSave.h"

#include "common/JobOutlet.h"
#include "common/MessageLine.h"
#include "engine/Comparison.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "files/FileSpec.h"
#include "files/MergedSaveTargets.h"
#include "files/PrintStream.h"
#include "files/TempDir.h"
#include "results/BounceTestRows.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

    // Names the Print To target as the prompt does (listSpec). The save
    // needs no stream for a file; withStream opens listStream as well, as
    // an earlier report of the run has it.
    void nameTarget(const std::string& name, bool withStream = false) {
        std::snprintf(listSpec.spec, sizeof listSpec.spec, "%s", name.c_str());
        listSpec.normalize();
        listSpec.resolve(nullptr);
        if (withStream) {
            ASSERT_EQ(listStream.open(listSpec), 1);
        }
    }

    // Names the target without resolving the name: what a stored name
    // becomes when the file it named changed since.
    void nameTargetAsIs(const std::string& path) {
        std::snprintf(listSpec.spec, sizeof listSpec.spec, "%s", path.c_str());
        listSpec.isDevice = 0;
        listSpec.isPattern = 0;
        listSpec.hasWildcard = 0;
    }

    bool save(TestRows& rows, uint8_t displayedSide) { return writeMergedFile(rows, displayedSide, listSpec); }

    // The names in the test directory.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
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

TestRows changedRows() { return {paired(), paired(), paired(), oldOnly(), newOnly(), paired(), endRow()}; }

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
    nameTarget(target);
    settings.prefixBouncedLinesIndex = c.prefix;
    TestRows rows = changedRows();
    for (uint32_t row : c.bounced)
        rows.bounced({row});
    EXPECT_TRUE(save(rows, c.displayedSide)) << messageLine;
    EXPECT_EQ(readWhole(target), c.expected);
    EXPECT_FALSE(listStream.isOpen());
    EXPECT_STREQ(messageLine, "");
    EXPECT_TRUE(isMergedSaveTargetPath(target.c_str()));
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
    nameTarget(target);
    TestRows rows{separator(3), paired(), paired(), endRow()};
    rows.bounced({0});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "a\nb\nc\nD\ne\n");

    rows.bounced({1});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "a\nb\nc\nd\ne\n");
}

TEST_F(MergedSaveTest, EachLetterOfARunLiesOnItsSeparator) {
    // Old lines 2-3 and new lines 2-5 fold into the separator of row 1:
    // letters B B O N N. Row 2 (old-only) is taken: "gone" comes in, and
    // nothing of the folded lines changes places.
    compared("a\nb\nc\ngone\nz\n", "A\nb\nc\nx\ny\nz\n", "BBBNNOB");
    nameTarget(target);
    TestRows rows{paired(), separator(4), oldOnly(), paired(), endRow()};
    rows.bounced({2});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "A\nb\nc\nx\ny\ngone\nz\n");
}

TEST_F(MergedSaveTest, AFoldedRunGivesATakenUnitOnlyTheLinesThatReachItsShownRows) {
    // Long lines whose matching pieces are folded into a separator row with
    // the matching short lines around them; the new file has CR LF, so what
    // each line was taken from shows. The new file is displayed.
    const std::string p(312, 'p'), q(312, 'q'), k(312, 'k');
    struct Case {
        const char* name;
        std::string oldText, newText, alignment;
        std::vector<Row> rows;
        uint32_t marked;
        std::string expected;
    };
    const Case cases[] = {
        // p|zz: zz folds with m1 behind the first piece's row.
        {"ALineComingIntoTheRun", p + "zz\nm1\ne\n", q + "zz\r\nm1\r\nE\r\n", "BBBB",
         {goingOn(paired()), separator(2), paired(), endRow()}, 0, p + "zz\nm1\r\nE\r\n"},
        // m1, then k|k|p: the two k pieces fold with m1 before the last
        // piece's row.
        {"ALineGoingOnOutOfTheRun", "m1\n" + k + k + "p\n", "m1\r\n" + k + k + "q\r\n", "BBBB",
         {goingOn(separator(3), 2), paired(), endRow()}, 1, "m1\r\n" + k + k + "p\n"},
        // p|k|p: only the middle piece folds; both shown rows take the line.
        {"ALineThroughTheRun", "a\n" + p + k + "p\n", "a\r\n" + q + k + "q\r\n", "BBBB",
         {paired(), goingOn(paired()), goingOn(separator(1)), paired(), endRow()}, 3, "a\r\n" + p + k + "p\n"},
        // One line comes into the run and another goes on out of it: both
        // are taken with the unit, the line between them is not.
        {"TwoLinesOfOneUnitAroundTheRun", p + "zz\nm1\n" + k + "p\n", q + "zz\r\nm1\r\n" + k + "q\r\n", "BBBBB",
         {goingOn(paired()), goingOn(separator(3)), paired(), endRow()}, 2, p + "zz\nm1\r\n" + k + "p\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        compared(c.oldText, c.newText, c.alignment);
        nameTarget(target);
        TestRows rows(c.rows);
        rows.bounced({c.marked});
        EXPECT_TRUE(save(rows, 1)) << messageLine;
        EXPECT_EQ(readWhole(target), c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(MergedSaveTest, ADisplayCutShortStillWritesTheWholeFile) {
    compared("o1\no2\no3\n", "n1\nn2\nn3\n", "BBB");
    nameTarget(target);
    // The "-mem-" end row follows the first row.
    TestRows rows{paired(), endRow()};
    rows.bounced({0, 1});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), "o1\nn2\nn3\n");
}

TEST_F(MergedSaveTest, ALineGoingOnPastACutFollowsItsRow) {
    // The old line is two pieces long; the display ends after its first.
    const std::string longOld(400, 'x');
    compared(longOld + "\no2\n", "n1\nn2\nn3\n", "BBB");
    nameTarget(target);
    TestRows rows{goingOn(paired()), endRow()};
    rows.bounced({0});
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), longOld + "\nn3\n");
}

TEST_F(MergedSaveTest, AnAbortedComparisonKeepsTheRestOfTheDisplayedFile) {
    // The comparison stopped after the first row: the alignment stream ends
    // there, but the merged file still holds all of the displayed file.
    compared("o1\no2\no3\n", "n1\nn2\nn3\n", "B");
    nameTarget(target);
    TestRows rows{paired(), endRow()};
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
    nameTarget(target);
    TestRows none{goingOn(paired()), paired(), paired(), paired(), endRow()};
    EXPECT_TRUE(save(none, 1));
    EXPECT_EQ(readWhole(target), newText);

    settings.prefixBouncedLinesIndex = 1;
    TestRows all{goingOn(paired()), paired(), paired(), paired(), endRow()};
    all.bounced({0, 2, 3});
    EXPECT_TRUE(save(all, 1));
    // One mark per output line: none inside the long line.
    EXPECT_EQ(readWhole(target), "<->" + longOld + "\n<->" + std::string("a\0b\r\n", 5) + "<->tail");
}

TEST_F(MergedSaveTest, TheSaveReplacesWhatEarlierReportsWrote) {
    compared(oldFile, newFile, alignment);
    nameTarget(target, true);
    const std::string report(5000, 'r');
    std::fputs(report.c_str(), listStream.file());
    TestRows rows = changedRows();
    EXPECT_TRUE(save(rows, 1));
    EXPECT_EQ(readWhole(target), newFile);
    // A later report opens the new file by its name.
    EXPECT_FALSE(listStream.isOpen());
}

TEST_F(MergedSaveTest, TheTargetKeepsItsModeAndItsSymbolicLink) {
    compared(oldFile, newFile, alignment);
    dir.makeFile("real.txt", "old contents\n");
    chmod((dir / "real.txt").c_str(), 0640);
    std::filesystem::create_symlink(dir / "real.txt", dir / "link.txt");
    nameTarget(dir / "link.txt");
    TestRows rows = changedRows();
    EXPECT_TRUE(save(rows, 1));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readWhole(dir / "real.txt"), newFile);
    struct stat status {};
    ASSERT_EQ(stat((dir / "real.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "new.txt", "old.txt", "real.txt"}));
}

TEST_F(MergedSaveTest, TargetsARenameCannotReplaceAreRefusedAndKept) {
    compared(oldFile, newFile, alignment);
    dir.makeFile("twin.txt", "kept\n");
    ASSERT_EQ(link((dir / "twin.txt").c_str(), target.c_str()), 0);
    dir.makeDir("folder");
    std::filesystem::create_symlink(dir / "missing.txt", dir / "dangling.txt");
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {
        {target, "More Than One Name"},
        {dir / "folder", "A Directory"},
        {dir / "dangling.txt", "A Link to a Missing File"},
    };
    for (const auto& c : cases) {
        clearMessageLine();
        nameTargetAsIs(c.name);
        TestRows rows = changedRows();
        EXPECT_FALSE(save(rows, 0)) << c.name;
        EXPECT_NE(std::strstr(messageLine, c.reason), nullptr) << messageLine;
        // The message row shows the name shortened to fit, with its end.
        EXPECT_NE(std::strstr(messageLine, (c.name.substr(c.name.size() - 6) + " *** ").c_str()), nullptr)
            << messageLine;
        EXPECT_LE(std::strlen(messageLine), 80u) << messageLine;
    }
    // A pattern names no one file.
    nameTarget(dir / "*.txt");
    TestRows rows = changedRows();
    EXPECT_FALSE(save(rows, 0));
    EXPECT_NE(std::strstr(messageLine, "Not the Name of One File"), nullptr) << messageLine;
    EXPECT_EQ(readWhole(target), "kept\n");
    EXPECT_EQ(readWhole(dir / "twin.txt"), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling.txt", "folder", "merged.txt", "new.txt", "old.txt",
                                                 "twin.txt"}));
}

TEST_F(MergedSaveTest, ASourceEndingEarlyFailsAndLeavesTheTargetAsItWas) {
    // The alignment stream has one row more than the files have lines.
    compared("one\ntwo\n", "one\ntwo\n", "BBB");
    dir.makeFile("merged.txt", "the first save\n");
    nameTarget(target);
    TestRows rows{paired(), paired(), paired(), endRow()};
    EXPECT_FALSE(save(rows, 1));
    EXPECT_NE(std::strstr(messageLine, "Merged File Not Saved"), nullptr) << messageLine;
    EXPECT_EQ(readWhole(target), "the first save\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"merged.txt", "new.txt", "old.txt"}));
}

TEST_F(MergedSaveTest, WithoutATargetNothingIsWrittenAndTheReasonIsShown) {
    compared(oldFile, newFile, alignment);
    nameTargetAsIs("");
    TestRows rows = changedRows();
    EXPECT_FALSE(save(rows, 1));
    EXPECT_NE(std::strstr(messageLine, "Print To"), nullptr) << messageLine;
}

TEST_F(MergedSaveTest, AWriteErrorIsReportedNotTakenForSuccess) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    compared(oldFile, newFile, alignment);
    nameTarget("/dev/full");
    TestRows rows = changedRows();
    EXPECT_FALSE(save(rows, 1));
    EXPECT_NE(std::strstr(messageLine, std::strerror(ENOSPC)), nullptr) << messageLine;
}

TEST_F(MergedSaveTest, DevicesTakeTheSave) {
    compared(oldFile, newFile, alignment);
    for (const char* device : {"NUL", "/dev/null"}) {
        clearMessageLine();
        nameTarget(device);
        TestRows rows = changedRows();
        EXPECT_TRUE(save(rows, 1)) << device << ": " << messageLine;
        EXPECT_FALSE(listStream.isOpen());
    }
}

// A results display as the job body sees it: rows 0 B, 1 B (bounced), 2 B,
// 3 O, 4 N, 5 B, 6 end, none a separator row.
struct FakeScreen {
    FakeScreen() { rows.bounced({1}); }

    TestRows rows = changedRows();
    uint32_t topRow = 3;
    uint8_t displayedSide = 1;
    int32_t bouncedUnsaved = 1;

    void save() { saveMergedRows(rows, displayedSide, bouncedUnsaved); }
};

// Counts the ends of jobs it is told of.
struct CountingJobOutlet final : JobOutlet {
    void jobFinished() override { ++ends; }
    void progressTick() override {}
    int32_t ends = 0;
};

TEST_F(MergedSaveTest, TheJobClearsTheUnsavedMarkOnlyWhenTheSaveSucceeded) {
    // Failed or not, the job tells its end once, or the wait for it would
    // never end.
    CountingJobOutlet outlet;
    setJobOutlet(&outlet);
    compared(oldFile, newFile, alignment);
    nameTargetAsIs("");
    FakeScreen failing;
    failing.save();
    EXPECT_EQ(failing.bouncedUnsaved, 1);
    EXPECT_EQ(outlet.ends, 1);

    nameTarget(target);
    FakeScreen screen;
    screen.save();
    setJobOutlet(nullptr);
    EXPECT_EQ(screen.bouncedUnsaved, 0);
    EXPECT_EQ(outlet.ends, 2);
    // The save walks a cursor of its own.
    EXPECT_EQ(screen.topRow, 3u);
    EXPECT_EQ(readWhole(target), "one\ntwo\nthree\nextra\nfour\n");
}

}  // namespace
