// Painting: runs of equal attribute, the colours each attribute shows,
// suppressed paints, and the held presentation space.

#include "ConsoleFixture.h"

namespace {

class CellWindowPaintTest : public ConsoleFixture {};

TEST_F(CellWindowPaintTest, ARowIsDrawnOneStringPerRunOfEqualAttribute) {
    // Character and attribute alternate. The attributes run 1F 1F, 70 70 70, 1F, which gives three
    // strings: the last cell has the attribute of the first two but does not adjoin them.
    const uint8_t pairs[] = {'a', 0x1F, 'a', 0x1F, 'b', 0x70, 'b', 0x70, 'b', 0x70, 'c', 0x1F};
    backend().clearRecord();
    screen->putCells(1, 2, 6, 2, pairs);
    const auto texts = drawn();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "aa");
    EXPECT_EQ(texts[1].text, "bbb");
    EXPECT_EQ(texts[2].text, "c");
    // Presentation space y grows upwards from the bottom of the window. Row 2 of 25 has 23 rows
    // below it, and the descender lifts the baseline above the cell's lower edge.
    EXPECT_EQ(texts[1].baseline, IPoint(2 * screen->cellWidth, 23 * screen->cellHeight + screen->descender));
    for (const auto& t : texts) {
        EXPECT_EQ(t.mix, FM_OVERPAINT);
        EXPECT_EQ(t.backMix, BM_OVERPAINT);
    }
}

struct ColourCase {
    int32_t attribute;
    int32_t foreground, background;
};

TEST_F(CellWindowPaintTest, AttributesShowTheirTextColours) {
    // The low four bits choose the foreground and the high four the background: 0x1F is white (F)
    // on dark blue (1).
    const ColourCase cases[] = {
        {0x1F, CLR_WHITE, CLR_DARKBLUE},  {0x70, CLR_BLACK, CLR_PALEGRAY}, {0x17, CLR_PALEGRAY, CLR_DARKBLUE},
        {0x8E, CLR_YELLOW, CLR_DARKGRAY}, {0x62, CLR_DARKGREEN, CLR_BROWN}, {0xC3, CLR_DARKCYAN, CLR_RED},
        {0x5D, CLR_PINK, CLR_DARKPINK},   {0x4A, CLR_GREEN, CLR_DARKRED},   {0xB9, CLR_BLUE, CLR_CYAN},
    };
    for (const ColourCase& c : cases) {
        screen->attribute = c.attribute;
        screen->setCursor(1, 1);
        backend().clearRecord();
        screen->write("x");
        // The first string is the one that holds the "x"; a write may also repaint the cell where
        // the cursor ends.
        const auto texts = drawn();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].foreground, c.foreground) << std::hex << c.attribute;
        EXPECT_EQ(texts[0].background, c.background) << std::hex << c.attribute;
        EXPECT_EQ(seen(1, 1), std::make_pair('x', c.attribute));
    }
}

TEST_F(CellWindowPaintTest, APaintWhileSuppressedWaitsForTheNextRequest) {
    screen->setCursorMode(CursorMode::OFF);
    screen->attribute = 0x1F;
    screen->clearScreen();
    // Change the planes behind the screen's back, then ask for a paint.
    for (int32_t i = 0; i < 80 * 25; ++i) {
        screen->chars[i] = static_cast<uint8_t>('A' + i % 26);
        screen->attrs[i] = 0x2E;
    }
    backend().clearRecord();
    screen->paintSuppressed = 1;
    screen->refresh();
    runScript("");
    EXPECT_TRUE(drawn().empty());
    // The screen still shows what clearScreen drew, although the planes already hold 'A' in 0x2E.
    EXPECT_EQ(seen(1, 1), std::make_pair(' ', 0x1F));

    // There is no second refresh() call: clearing the flag and running an empty script must be
    // enough to bring the paint.
    screen->paintSuppressed = 0;
    runScript("");
    int32_t cells = 0;
    for (const auto& d : drawn())
        cells += static_cast<int32_t>(d.text.size());
    // The sum must be exactly 2000, so both a missing cell and a cell drawn twice are found.
    EXPECT_EQ(cells, 80 * 25);
    EXPECT_EQ(seen(1, 1), std::make_pair('A', 0x2E));
    EXPECT_EQ(seen(80, 25), std::make_pair(static_cast<char>('A' + 1999 % 26), 0x2E));
}

TEST_F(CellWindowPaintTest, AHeldPresentationSpaceServesABatchOfWrites) {
    screen->acquirePS();
    EXPECT_NE(screen->heldPS, nullptr);
    screen->setCursor(1, 1);
    screen->write("held");
    screen->releasePS();
    EXPECT_EQ(screen->heldPS, nullptr);
    // The attribute was not set in this test, so 0x70 is the one the screen starts with.
    EXPECT_EQ(seen(4, 1), std::make_pair('d', 0x70));
}

using CellWindowPaintDeathTest = CellWindowPaintTest;

TEST_F(CellWindowPaintDeathTest, ASecondAcquireStopsTheProgram) {
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            screen->acquirePS();
            screen->acquirePS();
        },
        "Assertion failed: 0, file BRELLIAN");
}

TEST_F(CellWindowPaintDeathTest, AReleaseWithoutAcquireStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Acquire and release must come in pairs: with nothing held, a release is as fatal as a second
    // acquire.
    EXPECT_DEATH(screen->releasePS(), "Assertion failed: 0, file BRELLIAN");
}

}  // namespace
