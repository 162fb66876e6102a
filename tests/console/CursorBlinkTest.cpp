// The text cursor: the blink timer, the underline and block images, and the
// erasing of an image the cursor has left.

#include "ConsoleFixture.h"

namespace {

class CursorBlinkTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        blinkPhase = 0;
        screen->attribute = 0x1F;
        screen->setCursorMode(CursorMode::OFF);
        screen->clearScreen();
        screen->setCursor(1, 2);
        screen->write("hello");
    }

    // Lets the virtual clock run one blink interval and the loop run the
    // timer.
    void blink() {
        backend().advanceClock(CellWindow::blinkIntervalMs);
        runScript("");
    }
};

TEST_F(CursorBlinkTest, TheFirstSetCursorStartsA225MillisecondBlink) {
    EXPECT_FALSE(isTimerStarted(screen->blinkTimer));
    screen->setCursorMode(CursorMode::UNDERLINE);
    screen->setCursor(2, 2);
    EXPECT_TRUE(isTimerStarted(screen->blinkTimer));
    EXPECT_EQ(screen->blinkTimer.interval(), 225);

    // Nothing shows before the first interval has passed.
    backend().advanceClock(224);
    runScript("");
    EXPECT_FALSE(readCell(*screen, 2, 2).hasOverlay);
    EXPECT_EQ(screen->cursorDrawn, 0);

    backend().advanceClock(1);
    runScript("");
    const CellImage cell = readCell(*screen, 2, 2);
    EXPECT_TRUE(cell.hasOverlay);
    EXPECT_EQ(cell.character, 'e');  // the underscore lies over the character
    EXPECT_EQ(cell.attribute, 0x1F);
    EXPECT_EQ(screen->cursorDrawn, 1);
    EXPECT_EQ(std::make_pair(screen->drawnColumn, screen->drawnRow), std::make_pair(2, 2));

    // The hidden phase draws the cell as stored.
    blink();
    EXPECT_FALSE(readCell(*screen, 2, 2).hasOverlay);
    EXPECT_EQ(screen->cursorDrawn, 0);
}

TEST_F(CursorBlinkTest, BlockModeShowsTheCellInSwappedColours) {
    screen->setCursorMode(CursorMode::BLOCK);
    screen->setCursor(3, 2);
    blink();
    EXPECT_EQ(seen(3, 2), std::make_pair('l', 0xF1));  // dark blue on white
    blink();
    EXPECT_EQ(seen(3, 2), std::make_pair('l', 0x1F));
}

TEST_F(CursorBlinkTest, MovingTheCursorErasesTheImageItLeft) {
    screen->setCursorMode(CursorMode::UNDERLINE);
    screen->setCursor(1, 2);
    blink();
    ASSERT_TRUE(readCell(*screen, 1, 2).hasOverlay);
    screen->setCursor(4, 2);
    EXPECT_FALSE(readCell(*screen, 1, 2).hasOverlay);
    EXPECT_EQ(seen(1, 2), std::make_pair('h', 0x1F));
    EXPECT_EQ(screen->cursorDrawn, 0);
    // The next blink is the hidden phase; the one after shows the image at
    // the new cell.
    blink();
    EXPECT_FALSE(readCell(*screen, 4, 2).hasOverlay);
    blink();
    EXPECT_TRUE(readCell(*screen, 4, 2).hasOverlay);
}

TEST_F(CursorBlinkTest, OffStopsTheBlinkAndOnStartsItAgain) {
    screen->setCursorMode(CursorMode::UNDERLINE);
    ASSERT_TRUE(isTimerStarted(screen->blinkTimer));
    screen->setCursorMode(CursorMode::OFF);
    EXPECT_FALSE(isTimerStarted(screen->blinkTimer));
    screen->setCursor(5, 5);
    EXPECT_FALSE(isTimerStarted(screen->blinkTimer));
    blink();
    EXPECT_FALSE(readCell(*screen, 5, 5).hasOverlay);
    screen->setCursorMode(CursorMode::BLOCK);
    EXPECT_TRUE(isTimerStarted(screen->blinkTimer));
}

TEST_F(CursorBlinkTest, ACursorOffTheGridIsNotDrawn) {
    screen->setCursorMode(CursorMode::UNDERLINE);
    screen->setCursor(81, 26);
    backend().clearRecord();
    blink();
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(screen->cursorDrawn, 0);
}

}  // namespace
