// The merged save over rows that display preparation builds from a real
// comparison, with collapsed runs of matching lines.

#include "engine/DriverTestFixture.h"
#include "files/FileSpec.h"
#include "files/PrintStream.h"
#include "results/DisplayPreparationPlan.h"
#include "results/DisplayPreparationRows.h"
#include "results/DisplayRows.h"
#include "results/DisplayState.h"
#include "results/LineStore.h"
#include "results/MergedSave.h"
#include "results/RowSpans.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace driver_test;

namespace {

// A results screen as display preparation fills it and the merged save
// reads it.
struct SaveScreen {
    // The rows are sized from the global counts, so planDisplayStore must have run before a screen
    // is made.
    SaveScreen(uint32_t total, uint32_t window) : store(total, window), rows(displayRowCount, recordCount) {}
    void addRow(uint8_t a) { addRowWithSpans(*this, a); }
    void appendRecord() { appendDisplayRecord(*this); }

    uint32_t topRow = 0;
    uint32_t recordsStored = 0;
    uint8_t oldLineCode = 0;
    uint8_t newLineCode = 0;
    int32_t inSuppressedRun = 0;
    LineStore store;
    LineRecord record;
    DisplayRows rows;
    // 0 shows the old file, 1 the new one.
    uint8_t displayedSide = 1;
    // Starts as set, so that a test can see the save clear it.
    int32_t bouncedUnsaved = 1;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FilePair {
    const char* name;
    const char* oldText;
    const char* newText;
};

class MergedSaveDisplayTest : public ::testing::TestWithParam<FilePair> {
protected:
    void SetUp() override {
        useSettings(LINE, false, 1);
        activeBreakCharacter = '-';
        abortComparison = 0;
        clearDisplayStoreState();
    }
    void TearDown() override {
        listStream.close();
        closeStream(oldSourceStream);
        closeStream(newSourceStream);
        clearDisplayStoreState();
    }

    // Compares the texts and fills a screen with the display's rows.
    std::unique_ptr<SaveScreen> display(const FilePair& pair) {
        compareTexts(files_, pair.oldText, pair.newText);
        // Sets the row and record counts that size the screen below. It reads the work files to
        // count, which is why they are rewound before the rows are filled.
        planDisplayStore();
        oldReader.reset(displayPass);
        newReader.reset(displayPass);
        rewindWorkFiles();
        auto screen = std::make_unique<SaveScreen>(recordCount, static_cast<uint32_t>(storeWindowRecords));
        fillDisplayRows(*screen);
        // The next comparison writes the work files from where they stand, and a test may call
        // display several times.
        rewindWorkFiles();
        // What the results display adopts on its first run.
        displayRowCount = screen->topRow;
        // The planned counts are only upper bounds, since a one-sided row inside a collapsed run
        // is counted but not shown. From here on the numbers of rows and records really filled
        // apply.
        screen->rows.adopt(screen->topRow);
        screen->store.totalRecords = screen->recordsStored;
        screen->topRow = 0;
        return screen;
    }

    std::string save(SaveScreen& screen) {
        const std::string target = files_.dir() + "/merged.txt";
        // The save takes its target from the global listSpec, not from an argument.
        std::snprintf(listSpec.spec, sizeof listSpec.spec, "%s", target.c_str());
        listSpec.normalize();
        listSpec.resolve(nullptr);
        // Needs displayRowCount as display left it, the filled rows and not the planned ones.
        DisplayBounceRows rows(screen.rows, screen.store, displayRowCount);
        saveMergedRows(rows, screen.displayedSide, screen.bouncedUnsaved);
        // Read as binary, so that line ends and a missing last one are compared byte for byte.
        std::ifstream in(target, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each save of a test uses the same name. Without the removal, a save that wrote nothing
        // could pass on the text of the one before.
        unlink(target.c_str());
        return text;
    }

    SourceFiles files_;
};

// A row without its bounce bit is saved from the displayed side, one with it from the other. With
// old shown in the first pair, no bits give the line "old"; with all bits set, "old" drops out and
// "new" comes in. The separators' records hold no source text, yet the lines they stand for must
// be saved too.
TEST_P(MergedSaveDisplayTest, NoBitGivesTheDisplayedFileAndEveryBitTheOtherOne) {
    const FilePair& pair = GetParam();
    for (uint8_t side : {uint8_t(0), uint8_t(1)}) {
        const std::string displayed = side == 0 ? pair.oldText : pair.newText;
        const std::string other = side == 0 ? pair.newText : pair.oldText;

        auto screen = display(pair);
        screen->displayedSide = side;
        EXPECT_EQ(save(*screen), displayed) << "side " << int(side);
        EXPECT_EQ(screen->bouncedUnsaved, 0);

        // Collapsed lines match in both files, so bouncing every row gives
        // the other file whole.
        screen = display(pair);
        screen->displayedSide = side;
        // Takes in the separators and the end row, whose bits must do no harm.
        for (uint32_t row = 0; row < displayRowCount; ++row)
            screen->rows.flipBounce(row);
        EXPECT_EQ(save(*screen), other) << "side " << int(side);
    }
}

// The pairs cover a change between collapsed runs, one-sided rows, a display with no changed row,
// a side whose save is empty, and last lines without a line end.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MergedSaveDisplayTest,
    ::testing::Values(
        FilePair{"ChangeInsideLongRuns", "k1\nk2\nk3\nk4\nold\nk5\nk6\nk7\nk8\n",
                 "k1\nk2\nk3\nk4\nnew\nk5\nk6\nk7\nk8\n"},
        FilePair{"InsertionAndDeletion", "a\nb\nc\nd\ne\nf\ng\nh\n", "a\nb\nX\nc\nd\ne\nf\nh\n"},
        FilePair{"IdenticalFiles", "same\nsame too\n", "same\nsame too\n"},
        FilePair{"OldFileEmpty", "", "only\nnew\n"},
        FilePair{"NoLastLineEnd", "one\ntwo", "one\nTWO"}),
    [](const ::testing::TestParamInfo<FilePair>& info) { return std::string(info.param.name); });

// A plain test on the parameterized fixture: it must not call GetParam, so it brings its own pair,
// whose name stays unused.
TEST_F(MergedSaveDisplayTest, AnOldOnlyRowBetweenCollapsedRunsLandsInItsPlace) {
    const FilePair pair{"", "k1\nk2\nk3\nk4\ngone\nk5\nk6\nk7\nk8\n", "k1\nk2\nk3\nk4\nk5\nk6\nk7\nk8\n"};
    auto screen = display(pair);
    // The row count stands for "not found", as no row has that index; the assertion after the loop
    // relies on it.
    uint32_t oldOnlyRow = displayRowCount;
    int32_t separators = 0;
    for (uint32_t row = 0; row < displayRowCount; ++row) {
        if (screen->rows.code(row) == 'O')
            oldOnlyRow = row;
        // Separator bits count for nothing.
        else if ((screen->store.firstCell(screen->rows.firstRecord(row)) & 0xFF) == '>') {
            screen->rows.flipBounce(row);
            ++separators;
        }
    }
    ASSERT_LT(oldOnlyRow, displayRowCount);
    // The runs before and after the deleted line are collapsed.
    EXPECT_EQ(separators, 2);
    // The new file is displayed by default, so the deleted line stays out, although both
    // separators are bounced.
    EXPECT_EQ(save(*screen), pair.newText);

    // A fresh screen drops the separators' bits. The same pair gives the same rows, so oldOnlyRow
    // still points at the deleted line, and its bit alone brings "gone" back between k4 and k5.
    screen = display(pair);
    screen->rows.flipBounce(oldOnlyRow);
    EXPECT_EQ(save(*screen), pair.oldText);
}

}  // namespace
