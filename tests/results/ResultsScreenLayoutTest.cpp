// The results screen's layout: the status and hint rows, the panes of the
// split modes, the opening row, and what leaving stores.
#include "results/ResultsScreenTestFixture.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"

#include <cstdint>

using namespace results_test;

namespace {

std::vector<Row> sampleRows() {
    return {same(1, 1), changedPair(2, 2), oldOnly(3), newOnly(3), same(4, 4), endRow()};
}

}  // namespace

TEST_F(ResultsScreenTest, StatusAndHintRowsFollowSpaceAndF4) {
    build(sampleRows());
    runDisplay("");
    // Mouse scrolling is off (Initial Mouse Scrolling NO): indicator 15.
    std::string status = " NEW \x11 new.txt" + std::string(53, ' ') + "\x0f" + "    F1 Help";
    EXPECT_EQ(rowText(1), status + std::string(80 - status.size(), ' '));
    EXPECT_EQ(attributeAt(1, 1), 0x70);
    EXPECT_EQ(rowText(25).substr(0, 20), " \x11\xC4\xD9 Swap  F5-Split ");

    const struct {
        const char* keys;
        std::string hintStart;
    } cases[] = {
        {"key space", " F-Find N-Next  F2-Off"},
        {"key space space", " C-Cursor   Shift-\x12-Bounce"},
        {"key space space space", " OLD \x10 old.txt"},
        {"key f4", " OLD \x10 old.txt"},
        {"key space space space space", " \x11\xC4\xD9 Swap"},
    };
    for (const auto& c : cases) {
        resultsScreen->hintRow.reset();
        runDisplay(c.keys);
        EXPECT_EQ(rowText(25).substr(0, c.hintStart.size()), c.hintStart) << c.keys;
    }
}

TEST_F(ResultsScreenTest, HorizontalSplitOnTwentyFiveRows) {
    settings.splitMode = 1;
    build(sampleRows());
    runDisplay("");
    ResultsScreen& rs = *resultsScreen;
    EXPECT_EQ(rs.firstPane.top, 1);
    EXPECT_EQ(rs.firstPane.bottom, 11);
    EXPECT_EQ(rs.secondPane.top, 13);
    EXPECT_EQ(rs.secondPane.bottom, 23);
    EXPECT_EQ(rowText(13), std::string(80, '\xCD'));
    EXPECT_EQ(attributeAt(1, 13), 0x17);
    // The first pane lists the new file, the second the old one.
    EXPECT_EQ(rowText(4).substr(0, 11), "00003\xB3new 3");
    EXPECT_EQ(rowText(16).substr(0, 11), "00003\xB3old 3");
}

TEST_F(ResultsScreenTest, SplitBoundaryStopsWithTheSmallerPaneEightWide) {
    settings.splitMode = 2;
    build(sampleRows());
    std::string script;
    for (int i = 0; i < 40; ++i)
        script += "key ctrl+left\n";
    runDisplay(script);
    EXPECT_EQ(leftPaneWidth, 8);
    EXPECT_EQ(rightPaneWidth, 72);
    EXPECT_EQ(settings.splitBoundary, -32);
    EXPECT_EQ(resultsScreen->secondPane.left, 8);

    // A stored boundary at either end of its range stops the same way, and
    // Ctrl-Right then moves on from the stop.
    const struct {
        int32_t stored, left, boundary;
    } extremes[] = {{INT32_MAX, 72, 32}, {INT32_MIN, 9, -31}};
    for (const auto& e : extremes) {
        delete resultsScreen;
        settings.splitBoundary = e.stored;
        build(sampleRows());
        runDisplay("key ctrl+right");
        EXPECT_EQ(leftPaneWidth, e.left) << e.stored;
        EXPECT_EQ(settings.splitBoundary, e.boundary) << e.stored;
    }
}

TEST_F(ResultsScreenTest, OpensAtTheSmallerOfTheSavedPositions) {
    const struct {
        int32_t oldPosition, newPosition;
        uint32_t top;
    } cases[] = {{0, 0, 0}, {0, 4, 4}, {3, 0, 2}, {4, 3, 3}, {99, 0, 0}};
    for (const auto& c : cases) {
        delete resultsScreen;
        settings.oldDisplayPosition = c.oldPosition;
        settings.newDisplayPosition = c.newPosition;
        build(sampleRows());
        runDisplay("");
        EXPECT_EQ(resultsScreen->topRow, c.top) << c.oldPosition << " " << c.newPosition;
    }
}

TEST_F(ResultsScreenTest, LeavingStoresTheDisplayState) {
    build({same(1, 1), separator(), changedPair(9, 9), newOnly(10), same(10, 11), endRow()});
    scanActive = 0;
    // F5 twice: vertical split; F7 swaps the panes; PgDn moves the top.
    runDisplay("key f5 f5 f7 down f3");
    EXPECT_EQ(settings.splitMode, 2);
    EXPECT_EQ(settings.controllingSide, 1);
    // The top row was the separator, so the stored positions are those of
    // the row below it.
    EXPECT_EQ(settings.oldDisplayPosition, 9);
    EXPECT_EQ(settings.newDisplayPosition, 9);
    EXPECT_EQ(scanActive, 1);
    EXPECT_EQ(settings.resultsFontSize, window->pointSize);
    EXPECT_EQ(mouseScrollingOff, 1);
}

TEST_F(ResultsScreenTest, UnsavedBounceMarksWarnOnceBeforeLeaving) {
    build(sampleRows());
    resultsScreen->toggleBounce(1);
    scanActive = 0;
    runDisplay("key esc");
    // The display stays, with the warning on the hint row.
    EXPECT_EQ(rowText(25).substr(0, 47), " - Warning: Bounced Lines Have Not Been Saved -");
    runDisplay("key esc");
    EXPECT_EQ(resultsScreen->bouncedUnsaved, 0);
    EXPECT_EQ(scanActive, 0);
    // The second Esc left: the screen was cleared.
    EXPECT_EQ(rowText(1), std::string(80, ' '));
}

TEST_F(ResultsScreenTest, ScrollUnitsKeepTheRangeBelow32768) {
    std::vector<Row> rows;
    for (int i = 1; i < 70000; ++i)
        rows.push_back(same(i, i));
    rows.push_back(endRow());
    settings.resultsScrollBar[0] = 'Y';
    build(rows);
    runDisplay("");
    ResultsScreen& rs = *resultsScreen;
    ASSERT_NE(rs.scrollBar, nullptr);
    EXPECT_EQ(rs.rowsPerScrollUnit, 3u);
    EXPECT_EQ(rs.scrollBar->scrollableRange().upperBound, 23333);
}

TEST_F(ResultsScreenTest, ALongMessageIsCutOnTheHintRow) {
    build(sampleRows());
    setMessageLine("%s", std::string(300, 'x').c_str());
    runDisplay("");
    EXPECT_EQ(std::string(resultsScreen->hintRow.text()), std::string(199, 'x'));
}
