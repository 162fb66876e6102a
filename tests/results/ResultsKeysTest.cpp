// The keys of the results display: paging by the displayed file's lines,
// separator stops, Home and End, the cursor with Shift marking and block
// mode, find, and the horizontal offset.
#include "results/ResultsScreenTestFixture.h"

#include "common/MessageLine.h"
#include "console/KeyCode.h"

using namespace results_test;

namespace {

// 40 rows: 30 paired rows, then 10 rows of the old file only, the end row.
std::vector<Row> longRows() {
    std::vector<Row> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back(i % 10 == 0 ? changedPair(i, i) : same(i, i));
    return rows;
}

}  // namespace

TEST_F(ResultsScreenTest, PageDownCountsLinesOfTheDisplayedFileInFullScreen) {
    // Rows 0-4 hold old-only lines, which the new file's pane passes over.
    std::vector<Row> rows = {changedPair(1, 1)};
    for (int i = 2; i <= 6; ++i)
        rows.push_back(oldOnly(i));
    for (int i = 2; i <= 60; ++i)
        rows.push_back(same(i + 5, i));
    rows.push_back(endRow());
    build(rows);
    runDisplay("key pgdn");
    // The page is 22 lines: 22 new lines from the top, the 5 old-only rows
    // passed without counting.
    EXPECT_EQ(resultsScreen->topRow, 27u);
    EXPECT_EQ(resultsScreen->topLineNumber(1), 23);
    runDisplay("key pgup");
    EXPECT_EQ(resultsScreen->topRow, 0u);
}

TEST_F(ResultsScreenTest, SingleStepsCountEveryRowInTheSplits) {
    settings.splitMode = 1;
    build({same(1, 1), oldOnly(2), oldOnly(3), same(4, 2), endRow()});
    runDisplay("key down");
    EXPECT_EQ(resultsScreen->topRow, 1u);
}

TEST_F(ResultsScreenTest, PlusStopsAtASeparatorRowAndElseMovesAPage) {
    std::vector<Row> rows;
    for (int i = 1; i <= 5; ++i)
        rows.push_back(changedPair(i, i));
    rows.push_back(separator());
    for (int i = 20; i <= 80; ++i)
        rows.push_back(changedPair(i, i));
    rows.push_back(endRow());
    build(rows);
    runDisplay("key +");
    EXPECT_EQ(resultsScreen->topRow, 5u);
    runDisplay("key +");
    EXPECT_EQ(resultsScreen->topRow, 27u);
}

TEST_F(ResultsScreenTest, EndShowsTheEndRowAtTheBottomAndHomeTheFirstLine) {
    std::vector<Row> rows = {separator()};
    for (int i = 10; i <= 70; ++i)
        rows.push_back(changedPair(i, i));
    rows.push_back(endRow());
    build(rows);
    runDisplay("key end");
    // 63 rows: the end row (62) stands on the last pane row (23 rows).
    EXPECT_EQ(resultsScreen->topRow, 40u);
    EXPECT_EQ(rowText(24).substr(0, 5), "-eof-");
    runDisplay("key home");
    // The first line with the separator above it.
    EXPECT_EQ(resultsScreen->topRow, 0u);
}

TEST_F(ResultsScreenTest, CursorNeedsTheExpandedVerticalSplit) {
    build(longRows());
    runDisplay("key c");
    EXPECT_EQ(rowText(25).substr(0, 47), "*** Cursor Requires Expanded Vertical Split ***");
    EXPECT_EQ(resultsScreen->cursorOn, 0);
    // The next key clears the message.
    runDisplay("key down");
    EXPECT_EQ(messageLine[0], '\0');
    EXPECT_EQ(rowText(25).substr(0, 8), " \x11\xC4\xD9 Swa");
}

TEST_F(ResultsScreenTest, ShiftMovesMarkRowsAndMovingBackClearsThem) {
    settings.splitMode = 3;
    build(longRows());
    ResultsScreen& rs = *resultsScreen;
    runDisplay("key c\nkey shift+down shift+down shift+down");
    EXPECT_EQ(rs.cursorRow, 3u);
    for (uint32_t r = 0; r < 5; ++r)
        EXPECT_EQ(rs.rows.isBounced(r), r < 3) << r;
    EXPECT_EQ(rs.bouncedUnsaved, 1);
    // The cursor row's number cells are inverted (Normal 1F gives 71).
    EXPECT_EQ(attributeAt(1, 5), 0x71);
    runDisplay("key shift+up shift+up shift+up");
    for (uint32_t r = 0; r < 5; ++r)
        EXPECT_FALSE(rs.rows.isBounced(r)) << r;
    // Shift-PgDn marks every row that the cursor passes.
    runDisplay("key shift+pgdn");
    EXPECT_TRUE(rs.rows.isBounced(0));
    EXPECT_TRUE(rs.rows.isBounced(21));
    EXPECT_FALSE(rs.rows.isBounced(rs.cursorRow));
}

TEST_F(ResultsScreenTest, CursorKeepsTwoRowsFromThePaneEdges) {
    settings.splitMode = 3;
    build(longRows());
    std::string script = "key c\n";
    for (int i = 0; i < 25; ++i)
        script += "key down\n";
    runDisplay(script);
    ResultsScreen& rs = *resultsScreen;
    EXPECT_EQ(rs.cursorRow, 25u);
    EXPECT_EQ(rs.cursorRow - rs.topRow, 20u);
}

TEST_F(ResultsScreenTest, BlockModeWalksToTheNextRegionInTimerSteps) {
    settings.splitMode = 3;
    // Rows 0-3 unchanged, 4-5 changed, 6-9 unchanged.
    const std::vector<Row> rows = {same(1, 1), same(2, 2),       same(3, 3), same(4, 4), changedPair(5, 5), oldOnly(6),
                                   same(7, 6), same(8, 7),       same(9, 8), same(10, 9), endRow()};
    // The first step is taken at once, one more every 50 ms.
    const struct {
        const char* script;
        uint32_t cursor;
        int32_t stepsLeft;
    } cases[] = {
        {"key c insert down", 1, 3},
        {"key c insert down\nwait 50", 2, 2},
        {"key c insert down\nwait 150", 4, 0},
        {"key c insert down\nwait 500", 4, 0},
        // Pressing the key again during the walk is ignored.
        {"key c insert down down\nwait 500", 4, 0},
        // Up from the first row of a region: the first row of the one above.
        {"key c insert down\nwait 200\nkey up\nwait 500", 0, 0},
        // Down from the changed region: the first row after it.
        {"key c insert down\nwait 200\nkey down\nwait 500", 6, 0},
        // Esc during a walk stops the walk only.
        {"key c insert down\nkey esc", 1, 0},
    };
    for (const auto& c : cases) {
        delete resultsScreen;
        build(rows);
        runDisplay(c.script);
        EXPECT_EQ(resultsScreen->cursorRow, c.cursor) << c.script;
        EXPECT_EQ(resultsScreen->stepper.stepsLeft(), c.stepsLeft) << c.script;
        EXPECT_EQ(resultsScreen->stepper.timer().isStarted(), c.stepsLeft != 0) << c.script;
        // Block mode with the cursor shows character 18; the display stayed.
        EXPECT_EQ(rowText(1)[67], '\x12') << c.script;
    }
}

TEST_F(ResultsScreenTest, FindSearchesTheDisplayedFileAndScrollsToTheHit) {
    setRowCells(200);
    std::vector<Row> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back(same(i, i));
    rows[30].newText = std::string(120, '.') + "Needle";
    rows[20].oldText = "needle only in the old file";
    rows.push_back(endRow());
    build(rows);
    ResultsScreen& rs = *resultsScreen;
    runDisplay("key f\ntext needle\nkey enter");
    EXPECT_EQ(std::string(rs.findField.text()), "NEEDLE");
    EXPECT_EQ(rs.topRow, 30u);
    // The hit ends 73 columns after the first shown one: w = 80 - 7.
    EXPECT_EQ(horizontalOffset, 120 + 6 - 73);
    runDisplay("key n");
    EXPECT_EQ(rowText(25).substr(0, 24), " *** Text Not Found *** ");
    EXPECT_EQ(rs.findField.nextRow(), 0u);
    // An empty entry searches again from the top row.
    runDisplay("key f\nkey enter");
    EXPECT_EQ(rs.topRow, 30u);
    // Esc closes the field and changes nothing.
    runDisplay("key f\ntext zzz\nkey esc");
    EXPECT_EQ(std::string(rs.findField.text()), "NEEDLE");
    EXPECT_EQ(rowText(1).substr(0, 5), " NEW ");
}

TEST_F(ResultsScreenTest, HorizontalOffsetStaysWithinTheRecord) {
    setRowCells(90);
    build(longRows());
    const struct {
        const char* keys;
        int32_t offset;
    } cases[] = {
        {"key right", 1}, {"key tab", 6}, {"key tab tab", 10}, {"key shift+tab", 5}, {"key left", 4},
    };
    for (const auto& c : cases) {
        runDisplay(c.keys);
        EXPECT_EQ(horizontalOffset, c.offset) << c.keys;
    }
    EXPECT_EQ(rowText(1).substr(67, 4), "\x0f  5");
    // At the limit a further Tab redraws nothing.
    runDisplay("key tab tab");
    ASSERT_EQ(horizontalOffset, 10);
    // Every repaint draws the status row; mark it to see whether one came.
    window->chars[0] = '#';
    resultsScreen->processKey(KeyCode::TAB, false);
    EXPECT_EQ(horizontalOffset, 10);
    EXPECT_EQ(window->chars[0], '#');
    resultsScreen->processKey(KeyCode::LEFT, false);
    EXPECT_EQ(window->chars[0], ' ');
}

TEST_F(ResultsScreenTest, CtrlRightChangesNothingInFullScreen) {
    build(longRows());
    runDisplay("key ctrl+right");
    EXPECT_EQ(activeSplitBoundary, 0);
    EXPECT_EQ(leftPaneWidth, 80);
}

TEST_F(ResultsScreenTest, EnterSwapsTheDisplayedFile) {
    build(longRows());
    runDisplay("key enter");
    EXPECT_EQ(resultsScreen->displayedSide, 0);
    EXPECT_EQ(rowText(1).substr(0, 14), " OLD \x11 old.txt");
    EXPECT_EQ(rowText(2).substr(0, 11), "00001\xB3old 1");
}

TEST_F(ResultsScreenTest, AResizeDuringABlockWalkEndsItAndRedraws) {
    settings.splitMode = 3;
    build({same(1, 1), same(2, 2), same(3, 3), same(4, 4), changedPair(5, 5), same(6, 6), endRow()});
    runDisplay("key c insert down\nresize 1000 700");
    ResultsScreen& rs = *resultsScreen;
    EXPECT_EQ(rs.stepper.stepsLeft(), 0);
    EXPECT_FALSE(rs.stepper.timer().isStarted());
    EXPECT_EQ(rs.cursorRow, 1u);
    EXPECT_EQ(rowText(2).substr(0, 11), "00001\xB3new 1");
    runDisplay("wait 500");
    EXPECT_EQ(rs.cursorRow, 1u);
}
