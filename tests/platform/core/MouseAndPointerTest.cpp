// Clicks and moves: which window sees them and where, click kinds, the
// chord, capture, the pointer level and position, the scroll bar, beeps
// and help requests.
#include <string>
#include <vector>

#include "platform/headless/HeadlessFixture.h"

namespace {

// Plays short input scripts against the fixture's frame, canvas and screen window and checks which
// handlers hear of the mouse and with what position, button and key state. A test attaches its
// handlers first, then calls run, which returns once the script is used up, and then reads what
// the handlers stored. ClickLog stores clicks and moves; it lets moves go on to the parent, and
// clicks too unless consume is set. Other tests read the record kept by the headless backend, such
// as pointer levels, beeps and help panels.
class ClickLog : public MouseHandler {
public:
    struct Click {
        IWindow* window;
        int button, action;
        IPoint position;
        bool shift;
    };
    std::vector<Click> clicks;
    std::vector<IPoint> moves;
    bool consume = false;

protected:
    bool mouseClicked(IMouseClickEvent& e) override {
        clicks.push_back({e.window(), e.mouseButton(), e.mouseAction(), e.mousePosition(), e.isShiftKeyDown()});
        return consume;
    }
    bool mouseMoved(IMouseEvent& e) override {
        moves.push_back(e.mousePosition());
        return false;
    }
};

class MouseAndPointerTest : public HeadlessFixture {
protected:
    // Must be the face and size the fixture gives the screen, or the expected points would not
    // match the cells.
    IFont font{"System VIO", 11};
    // The centre of a cell of the screen, in the screen's coordinates.
    IPoint centre(int column, int row) const {
        // Rows count down from 1 at the top while y grows upwards, so row 25 starts at y 0. With
        // cells of 9 by 18 pixels, column 2 of row 24 gives 9 + 4 = 13 and 18 + 9 = 27.
        return IPoint((column - 1) * font.averageCharWidth() + font.averageCharWidth() / 2,
                      (25 - row) * font.maxBaselineExtent() + font.maxBaselineExtent() / 2);
    }
};

// A click the screen leaves reaches its parent with the position still
// relative to the screen.
TEST_F(MouseAndPointerTest, UnhandledClicksGoToTheParentWithTheClickedWindowsPosition) {
    ClickLog onScreen, onCanvas;
    onScreen.handleEventsFor(screen.get());
    onCanvas.handleEventsFor(canvas.get());
    run("click 1 25\nclick 2 24\n");
    ASSERT_EQ(onCanvas.clicks.size(), 6u);  // down, up, click for each
    // Entries 0 and 3 are the presses of the two clicks. The window in the event is the one whose
    // handler runs now, not the one under the mouse.
    EXPECT_EQ(onCanvas.clicks[0].window, canvas.get());
    EXPECT_EQ(onCanvas.clicks[0].position, centre(1, 25));
    EXPECT_EQ(onCanvas.clicks[3].position, centre(2, 24));
    EXPECT_EQ(onScreen.clicks.size(), 6u);
}

TEST_F(MouseAndPointerTest, AConsumedClickStopsAtTheWindowClicked) {
    ClickLog onScreen, onCanvas;
    onScreen.consume = true;
    onScreen.handleEventsFor(screen.get());
    onCanvas.handleEventsFor(canvas.get());
    run("click 5 5\n");
    EXPECT_EQ(onScreen.clicks.size(), 3u);
    EXPECT_TRUE(onCanvas.clicks.empty());
}

// The second press of a double click arrives as doubleClick in place of down and is followed by up
// without another click. A chord adds a down of its own after both buttons are down, and its
// releases make no click.
TEST_F(MouseAndPointerTest, ClickKindsButtonsAndTheChord) {
    using C = IMouseClickEvent;
    struct Case {
        const char* script;
        std::vector<std::pair<int, int>> clicks;  // button, action
    } cases[] = {
        {"click 3 3 2\n", {{C::button2, C::down}, {C::button2, C::up}, {C::button2, C::click}}},
        {"dblclick 3 3\n",
         {{C::button1, C::down}, {C::button1, C::up}, {C::button1, C::click}, {C::button1, C::doubleClick},
          {C::button1, C::up}}},
        {"mousedown 3 3 3\nwait 100\nmouseup 3 3 3\n", {{C::button3, C::down}, {C::button3, C::up}, {C::button3, C::click}}},
        {"chord 3 3\n",
         {{C::button1, C::down}, {C::button2, C::down}, {C::buttonChord, C::down}, {C::button2, C::up}, {C::button1, C::up}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ClickLog log;
        log.handleEventsFor(screen.get());
        run(c.script);
        std::vector<std::pair<int, int>> got;
        for (auto& k : log.clicks) got.push_back({k.button, k.action});
        EXPECT_EQ(got, c.clicks);
        // Every case uses cell 3 3 and the clock is virtual, so the time between two cases must be
        // added by hand.
        headless->advanceClock(1000);  // no double click across cases
    }
}

TEST_F(MouseAndPointerTest, TheShiftKeyHeldShowsInClicksAndInTheKeyState) {
    ClickLog log;
    log.handleEventsFor(screen.get());
    class ShiftProbe : public KeyboardHandler {
    public:
        std::vector<bool> shift;
        bool virtualKey(IKeyboardEvent&) override {
            // The high bit of the 16-bit state is set while the key is down. Reading it inside the
            // handler gives the state at this event, not at the end of the script.
            shift.push_back(WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000);
            return true;
        }
    } probe;
    probe.handleEventsFor(canvas.get());
    // The releases add no entry to the probe, and shift+f6 adds one entry rather than two.
    run("keydown shift\nclick 1 1\nkey f6\nkeyup shift\nkey f6\nkey shift+f6\n");
    ASSERT_FALSE(log.clicks.empty());
    EXPECT_TRUE(log.clicks[0].shift);
    // The Shift press itself, F6 while it is held, F6 after, Shift+F6.
    EXPECT_EQ(probe.shift, (std::vector<bool>{true, true, false, true}));
}

TEST_F(MouseAndPointerTest, TheCaptureTakesEveryMouseMessage) {
    // A small window in the lower left corner of the canvas; cell 10 3 lies well outside it, so
    // only the capture can bring the clicks here.
    GraphicListCanvas other(5, canvas.get(), canvas.get(), IRectangle(0, 0, 50, 50));
    ClickLog onScreen, onOther;
    onScreen.handleEventsFor(screen.get());
    onOther.handleEventsFor(&other);
    other.capturePointer();
    EXPECT_TRUE(other.hasPointerCaptured());
    run("click 10 3\nmove 11 3\n");
    EXPECT_TRUE(onScreen.clicks.empty());
    ASSERT_EQ(onOther.clicks.size(), 3u);
    EXPECT_EQ(onOther.clicks[0].position, IWindow::mapPoint(centre(10, 3), screen.get(), &other));
    other.releasePointer();
    EXPECT_FALSE(other.hasPointerCaptured());
}

// Setting the pointer position moves the mouse over the window under it.
TEST_F(MouseAndPointerTest, SettingThePointerPositionMakesAMouseMove) {
    ClickLog log;
    log.handleEventsFor(screen.get());
    IPoint desktop = IWindow::mapPoint(IPoint(30, 40), screen.get(), nullptr);
    WinSetPointerPos(HWND_DESKTOP, desktop.x, desktop.y);
    EXPECT_EQ(WinQueryPointerPos(HWND_DESKTOP), desktop);
    // An empty script adds no input, so the loop dispatches just the move that the call above
    // caused and then ends.
    run("");
    EXPECT_EQ(log.moves, (std::vector<IPoint>{IPoint(30, 40)}));
}

TEST_F(MouseAndPointerTest, ThePointerLevelCountsHidesAndShows) {
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_POINTERLEVEL), 0);
    WinShowPointer(HWND_DESKTOP, false);
    WinShowPointer(HWND_DESKTOP, false);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_POINTERLEVEL), 2);
    // Two shows undo the two hides; the third finds the level at 0 and leaves it there, which is
    // why the list below has four changes for five calls.
    WinShowPointer(HWND_DESKTOP, true);
    WinShowPointer(HWND_DESKTOP, true);
    WinShowPointer(HWND_DESKTOP, true);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_POINTERLEVEL), 0);
    std::vector<int32_t> levels;
    for (auto& change : headless->pointerChanges())
        if (change.kind == HeadlessBackend::PointerChange::levelChanged) levels.push_back(change.level);
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 1, 0}));
}

TEST_F(MouseAndPointerTest, BeepsAreRecorded) {
    WinAlarm(HWND_DESKTOP, WA_NOTE);
    DosBeep(100, 100);
    auto beeps = headless->beeps();
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_EQ(beeps[0].kind, BeepSound::alarm);
    EXPECT_EQ(beeps[0].style, WA_NOTE);
    EXPECT_EQ(beeps[1].kind, BeepSound::tone);
    EXPECT_EQ(beeps[1].frequency, 100u);
    EXPECT_EQ(beeps[1].durationMs, 100u);
}

// The scroll bar tells its owner what was clicked.
TEST_F(MouseAndPointerTest, TheScrollBarSendsItsCommandsToItsOwner) {
    IScrollBar bar(1210, canvas.get(), canvas.get());
    canvas->addToCell(&bar, 2, 1);
    // The fixture sized the client for the screen alone. Sizing the frame again for the wider
    // canvas gives the bar the position and height the script is built from.
    frame->moveSizeToClient(IRectangle(IPoint(0, 100), canvas->minimumSize()));
    bar.setScrollableRange({0, 99});
    bar.moveScrollBoxTo(50);
    class ScrollLog : public ScrollHandler {
    public:
        std::vector<std::string> log;
        bool lineUp(IScrollEvent&) override { return add("lineUp"); }
        bool lineDown(IScrollEvent&) override { return add("lineDown"); }
        bool pageUp(IScrollEvent&) override { return add("pageUp"); }
        bool pageDown(IScrollEvent&) override { return add("pageDown"); }
        bool scrollBoxTrack(IScrollEvent& e) override { return add("track" + std::to_string(e.newScrollBoxPosition())); }
        bool scrollBoxPosition(IScrollEvent& e) override { return add("at" + std::to_string(e.newScrollBoxPosition())); }
        bool add(const std::string& s) {
            log.push_back(s);
            return true;
        }
    } log;
    log.handleEventsFor(canvas.get());
    // y grows upwards, so the top of the bar is y0 + h and the up arrow lies there. With the box
    // at 50 of 0 to 99, the middle of the bar falls on it.
    int32_t x = bar.position().x + 8, h = bar.size().height, y0 = bar.position().y;
    std::string script = "click px " + std::to_string(x) + " " + std::to_string(y0 + h - 4) + "\n" +  // up arrow
                         "click px " + std::to_string(x) + " " + std::to_string(y0 + 4) + "\n" +      // down arrow
                         "click px " + std::to_string(x) + " " + std::to_string(y0 + h - 20) + "\n" + // above the thumb
                         "mousedown px " + std::to_string(x) + " " + std::to_string(y0 + h / 2) + "\n" +
                         "move px " + std::to_string(x) + " " + std::to_string(y0 + 20) + "\n" +
                         "mouseup px " + std::to_string(x) + " " + std::to_string(y0 + 20) + "\n";
    run(script.c_str());
    // Each of the three clicks gives one command. The press on the box gives none by itself, the
    // move gives one track entry and the release gives the final position.
    ASSERT_EQ(log.log.size(), 5u);
    EXPECT_EQ(log.log[0], "lineUp");
    EXPECT_EQ(log.log[1], "lineDown");
    EXPECT_EQ(log.log[2], "pageUp");
    EXPECT_EQ(log.log[3].substr(0, 5), "track");
    EXPECT_EQ(log.log[4], "at" + std::to_string(bar.scrollBoxPosition()));
    EXPECT_GT(bar.scrollBoxPosition(), 90);
}

// F1 at the frame's client: no window has a help panel of its own, so the
// help handler on the frame hears of the error and shows the screen's panel.
TEST_F(MouseAndPointerTest, HelpRequestsEndInTheHelpErrorHook) {
    class ProgramHelp : public IHelpWindow, public IHelpHandler {
    public:
        std::vector<uint32_t> errors;
        int32_t panel = 9900;
        bool helpError(IHelpErrorEvent& e) override {
            errors.push_back(e.errorCode());
            if (e.libraryError() == 16) show(panel);
            return true;
        }
    } help;
    run("key f1\n");  // no help window yet: nothing happens
    help.setAssociatedWindow(frame.get());
    help.IHelpHandler::handleEventsFor(frame.get());
    run("key f1\n");
    // One entry, so the first F1, pressed before the help window was associated, left nothing
    // behind.
    EXPECT_EQ(help.errors, (std::vector<uint32_t>{HMERR_NO_HELP_PANEL}));
    EXPECT_EQ(headless->helpPanels(), (std::vector<int32_t>{9900}));
}

}  // namespace
