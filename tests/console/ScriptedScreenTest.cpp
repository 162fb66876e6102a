// A whole scripted run, headless: typed text, a click, a cursor key and a
// blink tick leave a screen whose characters, attributes and cursor image
// equal an expected screen.

#include "ConsoleFixture.h"

#include "console/KeyRouter.h"

namespace {

// A tiny modal input: characters are written at the cursor in Highlighted,
// Right moves the cursor, a click puts it on the clicked cell, Esc ends.
class Typist : public KeyRouter<Typist>, public MouseHandler {
public:
    Typist() : KeyRouter(this, &Typist::onKey) {}

    void run() {
        IWindow* client = clientOf(theScreen);
        KeyRouter::handleEventsFor(client);
        MouseHandler::handleEventsFor(client);
        runMessageLoop();
    }

    void onKey(int32_t code) {
        if (code == KeyCode::ESC) {
            IWindow* client = clientOf(theScreen);
            KeyRouter::stopHandlingEventsFor(client);
            MouseHandler::stopHandlingEventsFor(client);
            IThread::current().stopProcessingMsgs();
        } else if (code == KeyCode::RIGHT) {
            theScreen->setCursor(theScreen->cursorColumn + 1, theScreen->cursorRow);
        } else if (code >= 32 && code < 127) {
            theScreen->attribute = settings.colorAttributes[1];
            theScreen->putChar(static_cast<char>(code));
        }
    }

protected:
    bool mouseClicked(IMouseClickEvent& event) override {
        if (event.mouseButton() != IMouseClickEvent::button1 || event.mouseAction() != IMouseClickEvent::click)
            return false;
        int32_t column = 0;
        int32_t row = 0;
        theScreen->cellAt(event, column, row);
        theScreen->setCursor(column, row);
        return true;
    }
};

class ScriptedScreenTest : public ConsoleFixture {};

TEST_F(ScriptedScreenTest, KeysAClickAndABlinkLeaveTheExpectedScreen) {
    blinkPhase = 0;
    screen->fitFrameToGrid(20, 5, 3);
    screen->showTitle("Demo");
    Typist typist;
    ASSERT_EQ(backend().setScript("text ab\n"
                                  "click 5 4\n"
                                  "text c\n"
                                  "key right\n"
                                  "text d\n"
                                  "wait 225\n"
                                  "key esc\n"),
              "");
    typist.run();
    EXPECT_EQ(screenText(*screen),
              "screen 20x5\n"
              "Demo                \n"
              "                    \n"
              "ab                  \n"
              "    c d             \n"
              "                    \n"
              "attributes\n"
              "7070707070707070707070707070707070707070\n"
              "1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F\n"
              "1E1E1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F\n"
              "1F1F1F1F1E1F1E1F1F1F1F1F1F1F1F1F1F1F1F1F\n"
              "1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F\n"
              "overlay 8 4 _ F\n");
}

}  // namespace
