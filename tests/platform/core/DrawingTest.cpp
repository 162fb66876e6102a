// Presentation spaces drawing into the backing surface, read back per cell;
// scrolling, clipping, paint requests and drawing from a worker.
#include <atomic>
#include <string>
#include <vector>

#include "platform/headless/HeadlessFixture.h"

namespace {

// Tests draw by cell, with column 1, row 1 at the top left, and read the same cell back. Both
// sides rely on the cell being exactly cw() by ch() pixels of this one font.
class DrawingTest : public HeadlessFixture {
protected:
    IFont font{"System VIO", 11};
    int32_t cw() const { return font.averageCharWidth(); }
    int32_t ch() const { return font.maxBaselineExtent(); }

    // Draws text from cell (column, row) of a window 25 rows high, as the
    // cell window does.
    void drawAt(IWindow* window, int32_t column, int32_t row, const std::string& text, int32_t fg, int32_t bg,
                int32_t backMix = BM_OVERPAINT, int32_t rows = 25) {
        HPS ps = WinGetPS(window);
        GpiSetMix(ps, FM_OVERPAINT);
        GpiSetBackMix(ps, backMix);
        GpiSetColor(ps, fg);
        GpiSetBackColor(ps, bg);
        // The origin is the window's bottom left, so row 3 of 25 has its lower edge 22 cells up;
        // adding the descender puts the baseline where the tails of letters stay inside the cell.
        // A window of another height must pass its own row count, or the text lands in the wrong
        // row.
        GpiCharStringAt(ps, IPoint((column - 1) * cw(), (rows - row) * ch() + font.maxDescender()),
                        int32_t(text.size()), text.data());
        WinReleasePS(ps);
    }
};

TEST_F(DrawingTest, CellsShowTheirColoursAsTextAttributes) {
    // The attribute holds the background index in the high four bits and the foreground in the low
    // four: white (15) on dark blue (1) is 0x1F.
    struct {
        int32_t fg, bg, attribute;
        uint32_t backgroundRgb;
    } cases[] = {
        {CLR_WHITE, CLR_DARKBLUE, 0x1F, 0x000080},
        {CLR_BLACK, CLR_PALEGRAY, 0x70, 0xCCCCCC},
        {CLR_PALEGRAY, CLR_DARKBLUE, 0x17, 0x000080},
        {CLR_YELLOW, CLR_BROWN, 0x6E, 0x808000},
    };
    // Each case draws in a column of its own, so a draw that did nothing cannot pass on the cell
    // of the case before.
    int32_t column = 1;
    for (auto& c : cases) {
        drawAt(screen.get(), column, 3, "X", c.fg, c.bg);
        CellImage cell = readCell(*screen, column, 3);
        EXPECT_TRUE(cell.drawn && cell.aligned);
        EXPECT_EQ(cell.character, 'X');
        EXPECT_EQ(cell.attribute, c.attribute);
        EXPECT_EQ(cell.backgroundRgb, c.backgroundRgb);
        ++column;
    }
}

TEST_F(DrawingTest, TheSixteenColourIndexesShowTheirRgbValues) {
    // The place in this array is the colour's index in an attribute, and rgb runs parallel to it,
    // so the order of both must stay the same.
    const int32_t indexes[16] = {CLR_BLACK, CLR_DARKBLUE, CLR_DARKGREEN, CLR_DARKCYAN, CLR_DARKRED, CLR_DARKPINK,
                                 CLR_BROWN, CLR_PALEGRAY, CLR_DARKGRAY, CLR_BLUE, CLR_GREEN, CLR_CYAN,
                                 CLR_RED, CLR_PINK, CLR_YELLOW, CLR_WHITE};
    const uint32_t rgb[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xCCCCCC,
                              0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        // A space shows nothing but background. The black foreground has index 0, so the attribute
        // is the background alone: i = 7 gives 0x70.
        drawAt(screen.get(), i + 1, 1, " ", CLR_BLACK, indexes[i]);
        EXPECT_EQ(readCell(*screen, i + 1, 1).backgroundRgb, rgb[i]) << "colour " << i;
        EXPECT_EQ(readCell(*screen, i + 1, 1).attribute, i << 4);
    }
}

TEST_F(DrawingTest, ALeaveAloneGlyphIsLaidOverTheCellUntilItIsRedrawn) {
    drawAt(screen.get(), 5, 2, "A", CLR_WHITE, CLR_DARKBLUE);
    drawAt(screen.get(), 5, 2, "_", CLR_WHITE, CLR_DARKBLUE, BM_LEAVEALONE);
    CellImage cell = readCell(*screen, 5, 2);
    EXPECT_EQ(cell.character, 'A');
    EXPECT_EQ(cell.attribute, 0x1F);
    EXPECT_TRUE(cell.hasOverlay);
    EXPECT_EQ(cell.overlay, '_');
    // Overpainting replaces the whole cell, so the overlay disappears even though the letter and
    // colours are the same as before.
    drawAt(screen.get(), 5, 2, "A", CLR_WHITE, CLR_DARKBLUE);
    EXPECT_FALSE(readCell(*screen, 5, 2).hasOverlay);
}

TEST_F(DrawingTest, CharStringAdvancesThePositionByWholeCells) {
    HPS ps = WinGetPS(screen.get());
    GpiSetBackMix(ps, BM_OVERPAINT);
    // Sets the start for the strings below, which give no position and continue where the last one
    // ended. The empty string must leave the position alone, so 2 + 0 + 1 characters end at 3
    // cells.
    GpiMove(ps, IPoint(0, 24 * ch() + font.maxDescender()));
    GpiCharString(ps, 2, "AB");
    GpiCharString(ps, 0, "");
    GpiCharString(ps, 1, "C");
    EXPECT_EQ(GpiQueryCurrentPosition(ps).x, 3 * cw());
    WinReleasePS(ps);
    EXPECT_EQ(rowCharacters(*screen, 1).substr(0, 4), "ABC ");
}

// The region move of the cell window: rows 2..4 (0-based 1..3) of the
// region rows 1..4 move down one row; the vacated row keeps its pixels.
TEST_F(DrawingTest, ScrollingMovesCellsWithinTheRegionOnly) {
    for (int r = 1; r <= 6; ++r) drawAt(screen.get(), 1, r, std::string(80, char('a' + r - 1)), CLR_WHITE, CLR_DARKBLUE);
    // With r1 = 1 and r2 = 4 the rectangle spans 20 to 24 cells above the bottom, which is rows 2
    // to 5 counted from 1. They hold b, c, d, e; moving down (negative dy) pushes e out and leaves
    // b in place as well as copied, giving b, b, c, d. Rows a and f lie outside.
    int32_t rows = 25, r1 = 1, r2 = 4;
    IRectangle region(0, (rows - r2 - 1) * ch(), 80 * cw(), (rows - r1) * ch());
    // Emptied first so that the record checked below holds this one scroll.
    headless->clearRecord();
    WinScrollWindow(screen.get(), 0, -ch(), &region, &region);
    std::string expected[] = {"a", "b", "b", "c", "d", "f"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(rowCharacters(*screen, r), std::string(80, expected[r - 1][0])) << r;
    ASSERT_EQ(headless->scrolls().size(), 1u);
    EXPECT_EQ(headless->scrolls()[0].dy, -ch());
    EXPECT_EQ(headless->scrolls()[0].scroll, region);
}

TEST_F(DrawingTest, ScrollingSidewaysMovesColumns) {
    drawAt(screen.get(), 1, 1, "ABCDEF", CLR_WHITE, CLR_DARKBLUE);
    IRectangle region(1 * cw(), 24 * ch(), 5 * cw(), 25 * ch());  // columns 2..5
    // Columns 2 to 5 hold BCDE. B is pushed out on the left, C, D and E move over by one, and
    // column 5 keeps its old E, while A and F outside the region stay.
    WinScrollWindow(screen.get(), -cw(), 0, &region, &region);
    EXPECT_EQ(rowCharacters(*screen, 1).substr(0, 6), "ACDEEF");
}

TEST_F(DrawingTest, DrawingIsClippedToTheWindow) {
    GraphicListCanvas neighbour(2000, canvas.get(), canvas.get());
    neighbour.setFont(font);
    neighbour.setMinimumSize(ISize(10 * cw(), 25 * ch()));
    canvas->addToCell(&neighbour, 2, 1);
    // Sizing the frame lays out the canvas, which puts the neighbour right beside the 80 columns
    // of the screen. Without that, its untouched first cell would prove nothing about clipping,
    // hence the assertion on its position.
    frame->moveSizeToClient(IRectangle(IPoint(0, 100), canvas->minimumSize()));
    ASSERT_EQ(neighbour.position().x, 80 * cw());
    // Six characters from column 78 would reach column 83; only 78, 79 and 80 lie in the window.
    drawAt(screen.get(), 78, 1, "123456", CLR_WHITE, CLR_DARKBLUE);
    EXPECT_EQ(rowCharacters(*screen, 1).substr(77), "123");
    EXPECT_FALSE(readCell(neighbour, 1, 1).drawn);
}

TEST_F(DrawingTest, ScreenTextShowsCharactersAttributesAndOverlays) {
    GraphicListCanvas tiny(2001, canvas.get(), canvas.get());
    tiny.setFont(font);
    tiny.moveSizeTo(IRectangle(0, 0, 4 * cw(), 2 * ch()));
    drawAt(&tiny, 1, 1, "Ab", CLR_WHITE, CLR_DARKBLUE, BM_OVERPAINT, 2);
    drawAt(&tiny, 1, 2, "\xCD", CLR_BLACK, CLR_PALEGRAY, BM_OVERPAINT, 2);
    drawAt(&tiny, 2, 1, "_", CLR_WHITE, CLR_DARKBLUE, BM_LEAVEALONE, 2);
    // A cell never drawn is a space in the text part and two dots among the attributes. Byte 0xCD
    // appears as the three UTF-8 bytes of U+2550. An overlay line gives column, row, character and
    // foreground index, here F for white.
    EXPECT_EQ(screenText(tiny),
              "screen 4x2\n"
              "Ab  \n"
              "\xE2\x95\x90   \n"
              "attributes\n"
              "1F1F....\n"
              "70......\n"
              "overlay 2 1 _ F\n");
}

// Counts paint requests and keeps the last rectangle. With validate off it reports the paint as
// handled but leaves the area invalid, which is the state the repaint tests need.
class CountingPaint : public PaintHandler {
public:
    int paints = 0;
    bool validate = false;
    IRectangle lastRect;

protected:
    bool paintWindow(IPaintEvent& e) override {
        ++paints;
        lastRect = e.rect();
        // Beginning and at once ending a paint draws nothing; it only marks the area as valid.
        if (validate) WinEndPaint(WinBeginPaint(e.window()));
        return true;
    }
};

// A paint that does not validate leaves the window invalid: it is asked
// once more when the loop falls idle, and again after each event, but never
// over and over while nothing happens.
TEST_F(DrawingTest, APaintThatLeavesTheWindowInvalidComesAgainLater) {
    CountingPaint paint;
    paint.handleEventsFor(screen.get());
    screen->refresh(IRectangle(0, 0, cw(), ch()));
    EXPECT_EQ(paint.paints, 1);  // synchronous paint
    EXPECT_EQ(paint.lastRect, IRectangle(0, 0, cw(), ch()));
    run("");
    EXPECT_EQ(paint.paints, 2);  // the idle retry, then the loop waited
    // The window is still invalid here, so the next event brings a third paint. That one
    // validates, and the event after it brings none.
    paint.validate = true;
    run("text x\n");
    EXPECT_EQ(paint.paints, 3);
    EXPECT_FALSE(screen->isInvalid());
    run("text y\n");
    EXPECT_EQ(paint.paints, 3);
}

TEST_F(DrawingTest, WhileUpdateIsOffInvalidationsWaitForItToComeOn) {
    CountingPaint paint;
    paint.validate = true;
    paint.handleEventsFor(screen.get());
    // Updates are switched off on the frame although the screen is the window refreshed, so the
    // setting has to reach down to child windows. It must hold back both the immediate paint of
    // refresh and the idle retry in run; switching it on again paints before the call returns.
    WinEnableWindowUpdate(frame.get(), false);
    screen->refresh();
    run("");
    EXPECT_EQ(paint.paints, 0);
    WinEnableWindowUpdate(frame.get(), true);
    EXPECT_EQ(paint.paints, 1);
}

// A worker draws while the window thread paints the same window; the
// drawing lock keeps them apart (run under ThreadSanitizer to see it).
TEST_F(DrawingTest, AWorkersDrawingAndAWindowThreadPaintDoNotRace) {
    // Fills only the first ten columns of each row, while the worker writes in columns 21 to 23. A
    // paint that comes late therefore cannot overwrite the text checked at the end.
    class FullPaint : public PaintHandler {
    public:
        int32_t cw, ch, descender;
        bool paintWindow(IPaintEvent& e) override {
            HPS ps = WinBeginPaint(e.window());
            GpiSetBackMix(ps, BM_OVERPAINT);
            for (int r = 0; r < 25; ++r) GpiCharStringAt(ps, IPoint(0, r * ch + descender), 10, "..........");
            WinEndPaint(ps);
            return true;
        }
    } paint;
    // The handler's sizes have no initial value, so they are set before it is attached and can be
    // called.
    paint.cw = cw();
    paint.ch = ch();
    paint.descender = font.maxDescender();
    paint.handleEventsFor(screen.get());
    // Ends the message loop on a character key. It listens on the canvas, which receives the key
    // posted to the screen because no handler on the screen takes it.
    class Stop : public KeyboardHandler {
    public:
        bool characterKey(IKeyboardEvent&) override {
            IThread::current().stopProcessingMsgs();
            return true;
        }
    } stop;
    stop.handleEventsFor(canvas.get());
    IThread worker;
    worker.start([&] {
        for (int i = 0; i < 300; ++i) {
            {
                // Held from getting the presentation space to releasing it. The inner block ends
                // the lock before refresh, so the worker does not hold it while asking for a
                // paint.
                DrawingLock lock;
                HPS ps = WinGetPS(screen.get());
                GpiSetBackMix(ps, BM_OVERPAINT);
                // The last round has i = 299, which is odd, so "abc" is what remains.
                GpiCharStringAt(ps, IPoint(20 * cw(), 24 * ch() + font.maxDescender()), 3, i % 2 ? "abc" : "xyz");
                WinReleasePS(ps);
            }
            if (i % 10 == 0) screen->refresh();
        }
        // Posted after the last draw, so this key cannot stop the loop while the worker still has
        // drawing to do.
        screen->postEvent(PostedKeyEvent::forCharacter(screen.get(), 6));
    });
    runMessageLoop();
    // The worker's function refers to locals of this test, so it has to finish before they go, and
    // before the row is read.
    worker.join();
    EXPECT_EQ(rowCharacters(*screen, 1).substr(20, 3), "abc");
}

}  // namespace
