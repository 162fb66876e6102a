// Display preparation: the records it builds from source lines, the row
// and record count with its capacity and spill decision, and the rows that
// real and hand-made work files give.

#include "engine/DriverTestFixture.h"
#include "results/DisplayPreparationPlan.h"
#include "results/DisplayPreparationRecords.h"
#include "results/DisplayPreparationRows.h"
#include "results/DisplayRows.h"
#include "results/DisplayState.h"
#include "results/LineStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace driver_test;

namespace {

// The fill state of a results screen over its line store.
struct FillScreen {
    FillScreen(uint32_t total, uint32_t window) : store(total, window), rows(displayRowCount, recordCount) {}
    void addRow(uint8_t a) { addDisplayRow(*this, a); }
    void appendRecord() { appendDisplayRecord(*this); }

    uint32_t topRow = 0;
    uint32_t recordsStored = 0;
    uint8_t oldLineCode = 0;
    uint8_t newLineCode = 0;
    int32_t inSuppressedRun = 0;
    LineStore store;
    LineRecord record;
    DisplayRows rows;
};

// A record as text: its characters, and its changed marks as '^' under them,
// both without trailing blanks.
struct Shown {
    std::string text, marks;
};

Shown show(const LineRecord& r) {
    Shown s;
    for (int32_t k = 0; k < rowCells; ++k) {
        s.text += static_cast<char>(cellCharacter(r.cells[k]));
        s.marks += cellChanged(r.cells[k]) ? '^' : ' ';
    }
    s.text.erase(s.text.find_last_not_of(' ') + 1);
    s.marks.erase(s.marks.find_last_not_of(' ') + 1);
    return s;
}

// The rows of a filled screen: the code, then the text of each record.
std::vector<std::string> rowsOf(FillScreen& screen) {
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < screen.topRow; ++i) {
        char code = static_cast<char>(screen.rows.code(i));
        std::string row(1, code);
        int records = (code == 'O' || code == 'N') ? 1 : 2;
        for (int k = 0; k < records; ++k)
            row.append(1, '|').append(show(screen.store.get(screen.rows.firstRecord(i) + k)).text);
        rows.push_back(row);
    }
    return rows;
}

// text as a record of rowCells cells shows it, without trailing blanks.
std::string cut(const std::string& text) {
    std::string s = text.substr(0, static_cast<std::size_t>(rowCells));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string separator() {
    return ">>>>>" + std::string(static_cast<std::size_t>(rowCells - 5), '-');
}

const std::string eofText = "-eof- ***   e n d   o f   f i l e   ***";
const std::string noChangesText = "-eof- *** end of file - no changes ***";
const std::string memText = "-mem- ***   O u t   o f   M e m o r y   ***";

class DisplayPreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        useSettings(WORD, false, 0);
        activeBreakCharacter = '-';
        abortComparison = 0;
        clearDisplayStoreState();
    }
    void TearDown() override {
        closeStream(oldSourceStream);
        closeStream(newSourceStream);
        clearDisplayStoreState();
    }

    void compare(const std::string& oldText, const std::string& newText) {
        compareTexts(files_, oldText, newText);
    }

    // Replaces the five work files with the given codes (each gets its 'E').
    static void craftCodes(const std::string& align, const std::string& oldLines, const std::string& newLines,
                           const std::string& oldWords, const std::string& newWords) {
        auto put = [](FILE* f, const std::string& codes) {
            rewind(f);
            std::fputs((codes + "E").c_str(), f);
            std::fflush(f);
            rewind(f);
        };
        put(alignmentFile, align);
        put(oldLineCodeFile, oldLines);
        put(newLineCodeFile, newLines);
        put(oldWordCodeFile, oldWords);
        put(newWordCodeFile, newWords);
        // The counters of a comparison with changes.
        wordsDeleted = 1;
        wordsInserted = 1;
    }

    // Display preparation up to the filled rows, on a screen of its own.
    std::unique_ptr<FillScreen> prepare() {
        planDisplayStore();
        oldReader.reset(displayPass);
        newReader.reset(displayPass);
        rewindWorkFiles();
        auto screen = std::make_unique<FillScreen>(recordCount, static_cast<uint32_t>(storeWindowRecords));
        fillDisplayRows(*screen);
        rewindWorkFiles();
        return screen;
    }

    SourceFiles files_;
};

TEST_F(DisplayPreparationTest, ChangedWordsAreMarkedAndTheColumnsFound) {
    contextLines = 5;
    compare("alpha beta gamma\nsame line\n", "alpha BETA gamma\nsame line\n");
    auto screen = prepare();
    ASSERT_EQ(rowCells, 22);
    ASSERT_EQ(rowsOf(*screen), (std::vector<std::string>{
                                   "B|00001 alpha beta gamma|00001 alpha BETA gamma",
                                   "B|00002 same line|00002 same line",
                                   "E|" + cut(eofText) + "|" + cut(eofText),
                               }));
    const LineRecord& changed = screen->store.get(1);
    EXPECT_EQ(show(changed).marks, "^^^^^       ^^^^");
    EXPECT_EQ(changed.lineNumber, 1);
    EXPECT_EQ(changed.firstTextColumn, 6);
    EXPECT_EQ(changed.firstChangedColumn, 12);
    EXPECT_EQ(changed.lastTextColumn, 21);
    EXPECT_EQ(changed.lastChangedColumn, 15);
    const LineRecord& same = screen->store.get(2);
    EXPECT_EQ(show(same).marks, "");
    EXPECT_EQ(same.firstChangedColumn, 319);
    EXPECT_EQ(same.lastChangedColumn, 0);
    EXPECT_EQ(screen->topRow, 3u);
    EXPECT_EQ(screen->recordsStored, 6u);
    EXPECT_LE(screen->topRow, displayRowCount);
    EXPECT_LE(screen->recordsStored, recordCount);
}

TEST_F(DisplayPreparationTest, RecordShapeFollowsTheLongestLine) {
    struct Case {
        int32_t longest, cells;
    } cases[] = {{0, 6}, {1, 8}, {2, 8}, {73, 80}, {74, 80}, {310, 316}, {311, 318}, {318, 318}};
    memoryBudget = 16 * 1024 * 1024;
    for (const Case& c : cases) {
        longestLine = c.longest;
        planDisplayStore();
        EXPECT_EQ(rowCells, c.cells) << "longest " << c.longest;
        EXPECT_EQ(recordSize, 2 * c.cells + 12);
    }
    struct Capacity {
        int32_t longest, records;
    } capacities[] = {{0, 200000}, {80 - 7, 95300}, {318, 25700}};
    for (const Capacity& c : capacities) {
        longestLine = c.longest;
        planDisplayStore();
        EXPECT_EQ(maxDisplayRecords, c.records) << "longest " << c.longest;
    }
    // The counts read the work files; a comparison writes them from where
    // they stand.
    rewindWorkFiles();
}

TEST_F(DisplayPreparationTest, IdenticalFilesGiveOneSeparatorAndTheNoChangesRow) {
    compare("one\ntwo\nthree\n", "one\ntwo\nthree\n");
    auto screen = prepare();
    EXPECT_EQ(rowsOf(*screen), (std::vector<std::string>{
                                   "B|" + separator() + "|" + separator(),
                                   "E|" + cut(noChangesText) + "|" + cut(noChangesText),
                               }));
}

TEST_F(DisplayPreparationTest, EmptyFilesGiveOnlyTheEndRowCutToTheRecordWidth) {
    compare("", "");
    auto screen = prepare();
    EXPECT_EQ(rowCells, 6);
    EXPECT_EQ(rowsOf(*screen), (std::vector<std::string>{"E|-eof-|-eof-"}));
}

TEST_F(DisplayPreparationTest, AbortedComparisonSaysSoWhateverTheCounts) {
    compare("a\nb\n", "a\nc\n");
    abortComparison = 1;
    auto screen = prepare();
    ASSERT_FALSE(rowsOf(*screen).empty());
    EXPECT_EQ(show(screen->store.get(screen->rows.firstRecord(screen->topRow - 1))).text,
              cut("-kil- ***   Aborted by Operator   ***"));
    abortComparison = 0;
}

// Hand-made work files over LINE-type sources: one word per line.
class CraftedDisplayTest : public DisplayPreparationTest {
protected:
    void SetUp() override {
        DisplayPreparationTest::SetUp();
        useSettings(LINE, false, 0);
    }
};

TEST_F(CraftedDisplayTest, SuppressedRunsCollapseAndOneSidedRowsStand) {
    compare("k1\nk2\ns1\ns2\ns3\nold\nk3\n", "k1\nk2\ns1\ns2\ns3\nnew\nk3\n");
    //            k1   k2   s1 s2 s3 old  new  k3
    craftCodes("BBBBBONB", "MXBSSCM", "MMBSSCM", "MMMMMCM", "MMMMMCM");
    auto screen = prepare();
    EXPECT_EQ(rowsOf(*screen), (std::vector<std::string>{
                                   "B|00001 k1|00001 k1",
                                   "B|00002 k2|00002 k2",
                                   "B|" + separator() + "|" + separator(),
                                   "O|00006 old",
                                   "N|00006 new",
                                   "B|00007 k3|00007 k3",
                                   "E|" + cut(eofText) + "|" + cut(eofText),
                               }));
    // A line whose word matched but whose line is crossed has only its
    // number marked.
    EXPECT_EQ(show(screen->store.get(screen->rows.firstRecord(1))).marks, "^^^^^");
    EXPECT_EQ(show(screen->store.get(screen->rows.firstRecord(3))).marks, "^^^^^ ^^^^");
    EXPECT_EQ(show(screen->store.get(screen->rows.firstRecord(0))).marks, "");
}

TEST_F(CraftedDisplayTest, OneSidedRowInsideARunIsAbsorbedAndTheCountStaysAnUpperBound) {
    compare("s1\nx\ns2\ns3\nend\n", "s1\ns2\ns3\nend\n");
    craftCodes("BOBBB", "BSSSC", "BSSC", "MMMMC", "MMMC");
    auto screen = prepare();
    EXPECT_EQ(rowsOf(*screen), (std::vector<std::string>{
                                   "B|" + separator() + "|" + separator(),
                                   "B|00005 end|00004 end",
                                   "E|" + cut(eofText) + "|" + cut(eofText),
                               }));
    // The count saw the old-only row on its own and a second run after it.
    EXPECT_GT(displayRowCount, screen->topRow);
    EXPECT_GT(recordCount, screen->recordsStored);
}

std::string numbered(int i) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", i);
    return std::string(number) + " line" + std::to_string(i);
}

TEST_F(CraftedDisplayTest, CapacityPagesTheStoreThroughTheSpillFile) {
    std::string text;
    for (int i = 1; i <= 700; ++i)
        text += "line" + std::to_string(i) + "\n";
    compare(text, text);
    craftCodes(std::string(700, 'O'), std::string(700, 'C'), "", std::string(700, 'C'), "");
    // Records of 14 cells: 20000 bytes hold 400 in memory; the temporary
    // directory has more room than that, so the store spills, with a
    // capacity of 20000 / 8 and a window of 20000 / 88, each cut to hundreds.
    memoryBudget = 20000;
    auto screen = prepare();
    EXPECT_EQ(rowCells, 14);
    EXPECT_EQ(storePaged, 1);
    EXPECT_EQ(spillFileUsed, 1);
    EXPECT_EQ(maxDisplayRecords, 2500);
    EXPECT_EQ(storeWindowRecords, 200);
    EXPECT_EQ(screen->store.windowSize, 200u);
    ASSERT_NE(screen->store.spill, nullptr);
    std::vector<std::string> rows = rowsOf(*screen);
    ASSERT_EQ(rows.size(), 701u);
    EXPECT_EQ(rows[0], "O|" + numbered(1));
    EXPECT_EQ(rows[699], "O|" + numbered(700));
    EXPECT_EQ(rows[700], "E|" + cut(eofText) + "|" + cut(eofText));
}

TEST_F(CraftedDisplayTest, CountBeyondTheCapacityEndsInTheMemoryRow) {
    compare("a\nb\n", "a\nb\n");
    std::string c(100001, 'C');
    craftCodes(std::string(100001, 'B'), c, c, c, c);
    // A budget above any free space: no spill, and the capacity stays at
    // 200000 records, which 100001 paired rows exceed.
    memoryBudget = 2147483647;
    auto screen = prepare();
    EXPECT_EQ(storePaged, 0);
    EXPECT_EQ(maxDisplayRecords, 200000);
    EXPECT_EQ(displayRowCount, 100000u);
    EXPECT_EQ(recordCount, 200000u);
    ASSERT_EQ(screen->topRow, 100000u);
    EXPECT_EQ(screen->recordsStored, 200000u);
    EXPECT_EQ(screen->rows.code(99998), 'B');
    EXPECT_EQ(screen->rows.code(99999), 'E');
    EXPECT_EQ(show(screen->store.get(screen->rows.firstRecord(99999))).text, cut(memText));
}

TEST_F(CraftedDisplayTest, RecordsThatOutgrowTheCountEndTheDisplayInsteadOfOverrunningTheStore) {
    // Old-only rows absorbed into a run let the count reach its capacity on
    // rows that the display never shows; the paired rows after them would
    // need more records than counted.
    compare("s\nh\n", "s\n");
    std::string align, oldLines, newLines;
    for (int i = 0; i < 70000; ++i) {
        align += "BO";
        oldLines += i == 0 ? "BS" : "SS";
        newLines += i == 0 ? "B" : "S";
    }
    align += std::string(100000, 'B');
    oldLines += std::string(100000, 'C');
    newLines += std::string(100000, 'C');
    craftCodes(align, oldLines, newLines, std::string(240000, 'M'), std::string(170000, 'M'));
    memoryBudget = 2147483647;
    auto screen = prepare();
    EXPECT_GE(recordCount, 200000u);
    EXPECT_LT(screen->topRow, displayRowCount);
    EXPECT_LE(screen->recordsStored, recordCount);
    EXPECT_GE(screen->recordsStored + 4, recordCount);
    std::vector<std::string> rows = rowsOf(*screen);
    EXPECT_EQ(rows[0], "B|" + separator() + "|" + separator());
    EXPECT_EQ(rows.back(), "E|" + cut(memText) + "|" + cut(memText));
}

}  // namespace
