// Fonts, snapping pixel sizes to the grid, and placing the frame around it.

#include "ConsoleFixture.h"

#include "console/KeyRouter.h"
#include "console/LayoutMode.h"

namespace {

// Checks how the console window turns a font size and a pixel size into a grid of character cells,
// and how the frame is wrapped around that grid. The font gives the cell size, snapping gives
// columns and rows, and fitting or laying out then sizes the frame at a saved area. That area
// lives in settings.framePlacement, shared by the calls: fitting records the frame's position
// there, and tracking later measures a user's move against it, so a fit has to come before a
// track. The y axis grows upwards, so minX with maxY is the upper left corner.
class ScreenGeometryTest : public ConsoleFixture {
protected:
    // The saved area has plain fields, so it is turned into a rectangle that can be compared and
    // shifted as a whole.
    IRectangle area(const PlacementArea& a) { return IRectangle(a.minX, a.minY, a.maxX, a.maxY); }
    IRectangle clientRect() { return frame->clientRectFor(frame->rect()); }
};

// The start size is set first, so that a relative argument has a known size to step from.
struct FontCase {
    int32_t startSize;
    int32_t argument;
    int32_t resultSize;
};

TEST_F(ScreenGeometryTest, FontSizesAreLimitedAndStepsWrapAround) {
    // Arguments from 2 to 18 are sizes, larger ones are held at 18 and -5 at 2. 0 and 1 go one
    // point down and -1 one point up, wrapping at the ends: 1 at size 2 gives 18, -1 at size 18
    // gives 2.
    const FontCase cases[] = {
        {2, 1, 18}, {18, -1, 2}, {11, 25, 18}, {11, -5, 2}, {11, 0, 10}, {11, 1, 10},
        {11, -1, 12}, {5, 2, 2}, {5, 18, 18}, {5, 9, 9}, {3, 0, 2},
    };
    for (const FontCase& c : cases) {
        screen->setFontSize(c.startSize);
        screen->setFontSize(c.argument);
        EXPECT_EQ(screen->pointSize, c.resultSize) << c.startSize << " with " << c.argument;
        // A font object made afresh from the window shows that the size reached the window and not
        // just the field.
        EXPECT_EQ(IFont(screen.get()).pointSize(), c.resultSize);
    }
    // The cell fields follow the font; the grid and window size stay.
    const ISize before = screen->size();
    screen->setFontSize(10);
    EXPECT_EQ(screen->cellWidth, 8);
    EXPECT_EQ(screen->cellHeight, 16);
    EXPECT_EQ(screen->descender, 3);
    EXPECT_EQ(screen->columns, 80);
    EXPECT_EQ(screen->size(), before);
}

struct SnapCase {
    ISize pixels;
    int32_t columnCap;
    int32_t columns, rows;
};

TEST_F(ScreenGeometryTest, SnappingKeepsTheGridWithinItsLimits) {
    screen->setFontSize(10);  // 8 x 16 cells
    // Columns are rounded down to an even number and held within 20 to 200, rows within 5 to 76.
    // With 8 x 16 cells, 1000 pixels hold 125 columns, which become 124; 100 pixels hold 12,
    // raised to 20; a height of 2000 holds 125 rows, cut to 76.
    const SnapCase cases[] = {
        {{1000, 400}, 200, 124, 25},  {{1000, 400}, 80, 80, 25}, {{1007, 415}, 200, 124, 25},
        {{100, 400}, 200, 20, 25},    {{50, 400}, 200, 20, 25},   {{2000, 400}, 200, 200, 25},
        {{800, 2000}, 200, 100, 76}, {{800, 50}, 200, 100, 5},   {{808, 400}, 200, 100, 25},
    };
    for (const SnapCase& c : cases) {
        screen->columnCap = c.columnCap;
        const ISize grid = screen->snapToGrid(c.pixels);
        EXPECT_EQ(screen->columns, c.columns) << c.pixels.width << " cap " << c.columnCap;
        EXPECT_EQ(screen->rows, c.rows) << c.pixels.height;
        // The returned size is that of the snapped grid, not the pixels passed in: 1007 x 415
        // comes back as 992 x 400.
        EXPECT_EQ(grid, ISize(8 * c.columns, 16 * c.rows));
        // The cap holds for one snap only.
        EXPECT_EQ(screen->columnCap, 200);
    }
}

TEST_F(ScreenGeometryTest, FittingWithoutASavedAreaUsesTheMaximizedRectangle) {
    const IRectangle maximized = frame->maximizeRect();
    screen->fitFrameToGrid(80, 25, 2);
    const FramePlacement& placement = settings.framePlacement;
    EXPECT_EQ(area(placement.promptArea), maximized);
    EXPECT_EQ(placement.mode, static_cast<uint8_t>(LayoutMode::PROMPT_FITTED));
    EXPECT_EQ(placement.gridColumns, 80);
    EXPECT_EQ(placement.gridRows, 25);
    EXPECT_EQ(frame->rect().minX, maximized.minX);
    EXPECT_EQ(frame->rect().maxY, maximized.maxY);
    EXPECT_EQ(clientRect().size(), ISize(80 * screen->cellWidth, 25 * screen->cellHeight));
    EXPECT_EQ(screen->size(), clientRect().size());
    // This position is the reference for the next tracked move; a stale one would shift the saved
    // area by a distance the user never moved.
    EXPECT_EQ(placement.lastFramePosition.x, frame->position().x);
    EXPECT_EQ(placement.lastFramePosition.y, frame->position().y);
}

TEST_F(ScreenGeometryTest, TheFrameComesBackWhereTheUserMovedIt) {
    screen->fitFrameToGrid(80, 25, 1);
    const IRectangle fitted = area(settings.framePlacement.promptArea);
    const IPoint moved = frame->position() + IPoint(30, -20);
    frame->moveTo(moved);
    // The saved area is shifted by the difference between the present and the last recorded
    // position, here 30 right and 20 down.
    screen->trackPromptFrameMove();
    EXPECT_EQ(area(settings.framePlacement.promptArea), fitted.movedBy(IPoint(30, -20)));
    EXPECT_EQ(settings.framePlacement.lastFramePosition.x, moved.x);

    // This move is not tracked, so the next fit goes back to the tracked place.
    frame->moveTo(IPoint(0, 0));
    screen->fitFrameToGrid(80, 25, 2);
    EXPECT_EQ(frame->position(), moved);
}

TEST_F(ScreenGeometryTest, ASizeChangeOnAPromptScreenRefitsTheFrame) {
    screen->fitFrameToGrid(80, 25, 2);
    const IRectangle fitted = frame->rect();
    injectFrameRect(*frame, IRectangle(50, 50, 900, 700));
    runScript("");
    EXPECT_EQ(frame->rect(), fitted);
    EXPECT_EQ(screen->columns, 80);
    EXPECT_EQ(screen->rows, 25);

    // Minimized, the frame is left alone: a size change is not refitted.
    injectFrameMinimized(*frame, true);
    runScript("");
    injectFrameRect(*frame, IRectangle(60, 60, 700, 500));
    runScript("");
    EXPECT_EQ(screen->columns, 80);
    EXPECT_NE(frame->rect(), fitted);
}

TEST_F(ScreenGeometryTest, AFontStepRefitsAFittedFrameAroundTheSameGrid) {
    screen->fitFrameToGrid(80, 25, 2);
    const IRectangle before = frame->rect();
    screen->stepFont(1);  // 11 -> 10 points, 8 x 16 cells
    EXPECT_EQ(screen->pointSize, 10);
    EXPECT_EQ(clientRect().size(), ISize(80 * 8, 25 * 16));
    // The smaller font shrinks the frame towards its upper left corner, which stays fixed.
    EXPECT_EQ(frame->rect().minX, before.minX);
    EXPECT_EQ(frame->rect().maxY, before.maxY);
    EXPECT_EQ(screen->paintSuppressed, 0);
}

TEST_F(ScreenGeometryTest, AFontStepOnASettledScreenSizesOnlyTheWindow) {
    // The mode decides what a font step does: in a fitted mode the frame would be refitted too, as
    // the test before this one shows.
    ASSERT_EQ(settings.framePlacement.mode, static_cast<uint8_t>(LayoutMode::PROMPT_SETTLED));
    const IRectangle before = frame->rect();
    screen->stepFont(-1);  // 11 -> 12 points, 10 x 19 cells
    EXPECT_EQ(screen->size(), ISize(80 * 10, 25 * 19));
    EXPECT_EQ(screen->minimumSize(), ISize(80 * 10, 25 * 19));
    EXPECT_EQ(frame->rect(), before);
}

TEST_F(ScreenGeometryTest, TheResultsLayoutFillsTheAreaAndCentresTheFrame) {
    const IRectangle maximized = frame->maximizeRect();
    // The cap is set to its widest so that the room in the area decides the number of columns.
    screen->columnCap = 200;
    screen->layoutResultsFrame(2);
    EXPECT_EQ(settings.framePlacement.mode, static_cast<uint8_t>(LayoutMode::RESULTS_LAYOUT));
    EXPECT_EQ(area(settings.framePlacement.resultsArea), maximized);
    const ISize room = frame->clientRectFor(maximized).size();
    int32_t columns = room.width / screen->cellWidth;
    // The same rounding to even columns as in snapping; rows are not rounded.
    columns -= columns % 2;
    EXPECT_EQ(screen->columns, columns);
    EXPECT_EQ(screen->rows, room.height / screen->cellHeight);
    EXPECT_EQ(frame->rect().maxY, maximized.maxY);
    const int32_t frameCentre = (frame->rect().minX + frame->rect().maxX) / 2;
    // Halving whole pixels can put the two centres one apart.
    EXPECT_LE(std::abs(frameCentre - (maximized.minX + maximized.maxX) / 2), 1);
    EXPECT_EQ(screen->chars[0], '1');  // the test pattern
}

// Saved placements at the far edges of what the settings check takes for
// the 1024 x 768 desktop (one desktop and 4096 pixels beyond each side),
// with the smallest and largest fonts: the frame is fitted, laid out,
// stepped and tracked without overflow, its corner where the area says.
TEST_F(ScreenGeometryTest, PlacementsAtTheEdgesOfTheSettingsCheckAreTaken) {
    // The first area spans the whole permitted range, from -5120 to 6144 across; the other two are
    // a single pixel at its upper right and lower left corners, far smaller than any grid.
    const PlacementArea areas[] = {
        {-1024 - 4096, -768 - 4096, 2048 + 4096, 1536 + 4096},
        {2048 + 4095, 1536 + 4095, 2048 + 4096, 1536 + 4096},
        {-1024 - 4096, -768 - 4096, -1024 - 4095, -768 - 4095},
    };
    for (const PlacementArea& a : areas) {
        for (const int32_t font : {2, 18}) {
            SCOPED_TRACE(testing::Message() << a.minX << "," << a.minY << " " << a.maxX << "," << a.maxY << " font "
                                            << font);
            settings.framePlacement.promptArea = a;
            settings.framePlacement.resultsArea = a;
            settings.framePlacement.lastFramePosition = {a.maxX, a.minY};
            screen->setFontSize(font);
            screen->fitFrameToGrid(80, 25, 2);
            EXPECT_EQ(frame->rect().minX, a.minX);
            EXPECT_EQ(frame->rect().maxY, a.maxY);
            screen->stepFont(1);
            screen->trackPromptFrameMove();
            screen->layoutResultsFrame(2);
            EXPECT_EQ(frame->rect().maxY, a.maxY);
            screen->stepFont(-1);
            screen->trackResultsFrameMove();
            // Neither the layout nor the font step counts as a move by the user, so tracking must
            // leave the area unchanged.
            EXPECT_EQ(area(settings.framePlacement.resultsArea), area(a));
            EXPECT_FALSE(screen->isCellRectOnDesktop(1, 1, screen->columns, screen->rows));
        }
    }
}

TEST_F(ScreenGeometryTest, ClosingTheFrameReadsAsEsc) {
    struct Recorder : KeyRouter<Recorder> {
        Recorder() : KeyRouter(this, &Recorder::onKey) {}
        void onKey(int32_t code) { codes.push_back(code); }
        std::vector<int32_t> codes;
    } router;
    // The router listens on the canvas while the close request goes to the frame, so code 27
    // arrives only if the request is passed on as a key.
    router.handleEventsFor(canvas.get());
    injectCloseRequest(*frame);
    runScript("");
    // The router is local to this test and has to be detached before it goes out of scope.
    router.stopHandlingEventsFor(canvas.get());
    EXPECT_EQ(router.codes, (std::vector<int32_t>{27}));
    // The request is used up as a key; the frame itself must not close.
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(ScreenGeometryTest, CellsAboveTheDesktopsTopEdgeAreNotOnIt) {
    const int32_t w = screen->cellWidth;
    const int32_t h = screen->cellHeight;
    const int32_t top = IWindow::desktopWindow()->rect().maxY;
    // The client's top cell row reaches 10 pixels above the desktop.
    frame->moveSizeToClient(IRectangle(100, top + 10 - 25 * h, 100 + 80 * w, top + 10));
    // Arguments are the first column and row, then the last, counted from 1 at the top left. One
    // cell that is partly outside is enough for false, so row 1 fails and row 2, starting below
    // the edge, passes.
    EXPECT_FALSE(screen->isCellRectOnDesktop(1, 1, 80, 25));
    EXPECT_FALSE(screen->isCellRectOnDesktop(1, 1, 1, 1));
    EXPECT_TRUE(screen->isCellRectOnDesktop(1, 2, 80, 25));
    EXPECT_TRUE(screen->isCellRectOnDesktop(5, 10, 6, 10));
    // The same at the left edge: column 1 begins at -5, column 2 at the cell width less 5.
    frame->moveSizeToClient(IRectangle(-5, 100, 80 * w - 5, 100 + 25 * h));
    EXPECT_FALSE(screen->isCellRectOnDesktop(1, 5, 10, 5));
    EXPECT_TRUE(screen->isCellRectOnDesktop(2, 5, 10, 5));
}

TEST_F(ScreenGeometryTest, RepeatedHidesOfThePointerAreUndoneByOneShow) {
    showPointer(false);
    showPointer(false);
    // The system keeps a level that is 0 while the pointer is shown. Hides that added up would
    // leave it above 0 after the single show below.
    EXPECT_NE(WinQuerySysValue(HWND_DESKTOP, SV_POINTERLEVEL), 0);
    showPointer(true);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_POINTERLEVEL), 0);
}

}  // namespace
