// Mouse scrolling of the results display: moves by whole cells give arrow
// keys, the buttons page with auto-repeat, the chord switches it.
#include "results/ResultsScreenTestFixture.h"

#include "platform/core/SystemServices.h"
#include "results/MouseScrolling.h"

using namespace results_test;

namespace {

std::vector<Row> manyRows() {
    std::vector<Row> rows;
    for (int i = 1; i <= 100; ++i)
        rows.push_back(changedPair(i, i));
    rows.push_back(endRow());
    return rows;
}

}  // namespace

class MouseScrollingTest : public ResultsScreenTest {
protected:
    // A "move px" step that puts the pointer dx and dy cells (and a half)
    // from the desktop centre.
    std::string moveFromCentre(int32_t dx, int32_t dy) {
        const IPoint centre = desktopCentre(IWindow::desktopWindow()->windowRect());
        const IRectangle at = window->desktopRect();
        const int32_t halfX = dx == 0 ? 0 : (dx > 0 ? window->cellWidth / 2 : -window->cellWidth / 2);
        const int32_t halfY = dy == 0 ? 0 : (dy > 0 ? window->cellHeight / 2 : -window->cellHeight / 2);
        const int32_t x = centre.x + dx * window->cellWidth + halfX - at.minX;
        const int32_t y = centre.y + dy * window->cellHeight + halfY - at.minY;
        return "move px " + std::to_string(x) + " " + std::to_string(y);
    }
};

TEST_F(MouseScrollingTest, MovesByWholeCellsGiveArrowKeys) {
    setRowCells(120);
    settings.initialMouseScrollingIndex = 1;
    const struct {
        int32_t dx, dy;
        int32_t offset;
        uint32_t top;
    } cases[] = {
        {3, 0, 3, 0},   // three Right keys
        {0, 0, 0, 0},   // less than a cell: nothing
        {2, -2, 2, 2},  // two Right and two Down, alternating
    };
    for (const auto& c : cases) {
        delete resultsScreen;
        horizontalOffset = 0;
        build(manyRows());
        runDisplay(moveFromCentre(c.dx, c.dy));
        EXPECT_EQ(mouseScrollingOff, 0);
        EXPECT_EQ(horizontalOffset, c.offset) << c.dx << "," << c.dy;
        EXPECT_EQ(resultsScreen->topRow, c.top) << c.dx << "," << c.dy;
        // The pointer ends within one cell of the centre.
        const IPoint centre = desktopCentre(IWindow::desktopWindow()->windowRect());
        const IPoint p = WinQueryPointerPos(IWindow::desktopWindow());
        EXPECT_LT(std::abs(p.x - centre.x), window->cellWidth);
        EXPECT_LT(std::abs(p.y - centre.y), window->cellHeight);
    }
}

TEST_F(MouseScrollingTest, StartsOffWhenTheScreenHasNoFocus) {
    settings.initialMouseScrollingIndex = 1;
    build(manyRows());
    frame->setFocus();
    runDisplay(moveFromCentre(3, 0));
    EXPECT_EQ(mouseScrollingOff, 1);
    EXPECT_FALSE(window->hasPointerCaptured());
    EXPECT_EQ(horizontalOffset, 0);
}

TEST_F(MouseScrollingTest, HeldButtonsPageWithAutoRepeat) {
    settings.initialMouseScrollingIndex = 1;
    const struct {
        const char* script;
        uint32_t top;
    } cases[] = {
        {"mousedown 10 10 1\nwait 99", 0},
        {"mousedown 10 10 1\nwait 100", 22},
        {"mousedown 10 10 1\nwait 699", 22},
        {"mousedown 10 10 1\nwait 700", 44},
        {"mousedown 10 10 1\nwait 700\nmouseup 10 10 1\nwait 2000", 44},
        {"mousedown 10 10 1\nwait 700\nmouseup 10 10 1\nmousedown 10 10 2\nwait 100", 22},
        // The third button starts the timer but pages nothing.
        {"mousedown 10 10 3\nwait 1000", 0},
    };
    for (const auto& c : cases) {
        delete resultsScreen;
        build(manyRows());
        runDisplay(c.script);
        EXPECT_EQ(resultsScreen->topRow, c.top) << c.script;
        // The input layer remembers held buttons across displays.
        runDisplay("mouseup 10 10 1\nmouseup 10 10 2\nmouseup 10 10 3");
    }
}

TEST_F(MouseScrollingTest, ChordTogglesAndLeavesNoRepeatRunning) {
    settings.initialMouseScrollingIndex = 0;
    build(manyRows());
    runDisplay("chord 10 10");
    EXPECT_EQ(mouseScrollingOff, 0);
    EXPECT_TRUE(window->hasPointerCaptured());
    EXPECT_FALSE(resultsScreen->repeatTimer.isStarted());
    EXPECT_EQ(rowText(1)[67], ' ');
    // A second chord switches it off again (a fresh display, since every
    // run starts mouse scrolling from the setting).
    delete resultsScreen;
    build(manyRows());
    runDisplay("chord 10 10\nchord 10 10\nwait 1000");
    EXPECT_EQ(mouseScrollingOff, 1);
    EXPECT_FALSE(window->hasPointerCaptured());
    EXPECT_FALSE(resultsScreen->repeatTimer.isStarted());
    EXPECT_EQ(resultsScreen->topRow, 0u);
}

TEST_F(MouseScrollingTest, FocusLossSwitchesMouseScrollingOff) {
    settings.initialMouseScrollingIndex = 1;
    build(manyRows());
    runDisplay("focus out");
    EXPECT_EQ(mouseScrollingOff, 1);
    EXPECT_FALSE(window->hasPointerCaptured());
}

TEST_F(MouseScrollingTest, TheFirstScreenShowsMouseScrollingAsItStarted) {
    settings.initialMouseScrollingIndex = 1;
    build(manyRows());
    runDisplay("");
    EXPECT_EQ(mouseScrollingOff, 0);
    EXPECT_EQ(rowText(1)[67], ' ');
}

TEST_F(MouseScrollingTest, InputDuringAJobLeavesTheRowsAlone) {
    settings.initialMouseScrollingIndex = 1;
    build(manyRows());
    ResultsScreen& rs = *resultsScreen;
    // The job's own wait: the input arrives while the job runs.
    const std::string duringJob = "mousedown 10 10 1\nwait 700\nmouseup 10 10 1\nchord 10 10\nkey pgdn\n" +
                                  moveFromCentre(3, -2) + "\nresize 1000 700";
    int32_t columnsDuringJob = 0;
    resultsServices.runMergedSave = [&](ResultsScreen&) {
        ASSERT_EQ(backend().setScript(duringJob), "");
        runMessageLoop();
        columnsDuringJob = rs.screenArea.right;
    };
    runDisplay("key f12");
    EXPECT_EQ(rs.topRow, 0u);
    EXPECT_EQ(horizontalOffset, 0);
    EXPECT_EQ(mouseScrollingOff, 0);
    EXPECT_FALSE(rs.repeatTimer.isStarted());
    // The move was taken back to the centre without a key.
    const IPoint centre = desktopCentre(IWindow::desktopWindow()->windowRect());
    EXPECT_EQ(WinQueryPointerPos(IWindow::desktopWindow()), centre);
    // The resize was laid out once the job had ended, and drawn.
    EXPECT_EQ(columnsDuringJob, 79);
    EXPECT_GT(window->columns, 80);
    EXPECT_EQ(rs.screenArea.right, window->columns - 1);
    EXPECT_EQ(rowText(2).substr(0, 11), "00001\xB3new 1");
}

TEST_F(MouseScrollingTest, APointerFarOffTheDesktopEndsItsCorrection) {
    settings.initialMouseScrollingIndex = 1;
    // The saved results area lies far above the desktop, where window
    // positions no longer fit the 16 bits of a mouse message.
    PlacementArea& area = settings.framePlacement.resultsArea;
    const int32_t height = area.maxY - area.minY;
    area.maxY = 65536;
    area.minY = 65536 - height;
    build(manyRows());
    runDisplay("move 10 10\nmove 40 3");
    EXPECT_EQ(resultsScreen->topRow, 0u);
    EXPECT_EQ(horizontalOffset, 0);
    EXPECT_EQ(WinQueryPointerPos(IWindow::desktopWindow()), desktopCentre(IWindow::desktopWindow()->windowRect()));
}

TEST_F(MouseScrollingTest, TheFindFieldKeepsItsTextWhileOtherInputComes) {
    settings.initialMouseScrollingIndex = 1;
    std::vector<Row> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back(same(i, i));
    rows[30].newText = "a needle here";
    rows.push_back(endRow());
    const struct {
        const char* name;
        std::string between;
    } cases[] = {
        {"mouse move", moveFromCentre(3, 0)},
        {"held button", "mousedown 10 10 1\nwait 700\nmouseup 10 10 1"},
        {"resize", "resize 1000 700"},
    };
    for (const auto& c : cases) {
        delete resultsScreen;
        horizontalOffset = 0;
        build(rows);
        runDisplay("key f\ntext nee\n" + c.between + "\ntext dle");
        EXPECT_EQ(rowText(1).substr(0, 20), " Find String: needle") << c.name;
        EXPECT_EQ(resultsScreen->topRow, 0u) << c.name;
        runDisplay("key enter");
        EXPECT_EQ(std::string(resultsScreen->findField.text()), "NEEDLE") << c.name;
        EXPECT_EQ(resultsScreen->topRow, 30u) << c.name;
        EXPECT_EQ(rowText(1).substr(0, 5), " NEW ") << c.name;
    }
}
