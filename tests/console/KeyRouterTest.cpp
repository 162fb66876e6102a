// The keys a KeyRouter hands its owner, through the layer's real dispatch:
// typed keys go to the focus window (the client canvas), posted keys to the
// screen, which passes them on to its owner, the canvas.

#include "ConsoleFixture.h"

#include "console/KeyCode.h"
#include "console/KeyRouter.h"

namespace {

using Key = KeyStroke::Key;

struct Recorder : KeyRouter<Recorder> {
    // The base gets this object as owner and onKey as the member to call. It is built before codes
    // and postedFinish exist, so no key may be delivered until construction has finished.
    Recorder() : KeyRouter(this, &Recorder::onKey) {}
    void onKey(int32_t code) {
        codes.push_back(code);
        // Asked during the call, because the code alone cannot tell a posted 6 from a typed
        // Ctrl+F. Each call appends to both vectors, so their entries match by index until a test
        // clears codes alone.
        postedFinish.push_back(isPostedJobFinished());
    }
    std::vector<int32_t> codes;
    std::vector<bool> postedFinish;
};

// A handler behind the router: records the characters that get past it.
struct Behind : KeyboardHandler {
    std::vector<int32_t> characters;

protected:
    bool characterKey(IKeyboardEvent& event) override {
        characters.push_back(static_cast<uint8_t>(event.character()));
        return true;
    }
};

KeyStroke stroke(Key key, uint8_t character = 0) {
    KeyStroke s;
    s.key = key;
    s.character = character;
    return s;
}

// The modifiers take and return the stroke by value, so they can be nested: withShift(withCtrl(s))
// sets both flags and leaves s as it was.
KeyStroke withCtrl(KeyStroke s) {
    s.ctrl = true;
    return s;
}

KeyStroke withShift(KeyStroke s) {
    s.shift = true;
    return s;
}

KeyStroke numLockOff(KeyStroke s) {
    s.numLock = false;
    return s;
}

// The release repeats the key and modifiers of the press. A router that also answered releases
// would record two codes where the table expects one.
void pressAndRelease(const KeyStroke& s) {
    injectKey(s);
    KeyStroke up = s;
    up.release = true;
    injectKey(up);
}

class KeyRouterTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        // Attached in the reverse order, behind would take each character first and, by returning
        // true, keep it from the router.
        behind.handleEventsFor(canvas.get());
        router.handleEventsFor(canvas.get());  // at the head: it sees keys first
    }
    void TearDown() override {
        // Both handlers must let go of the canvas before the base class destroys it, since as
        // members of the fixture they outlive it.
        router.stopHandlingEventsFor(canvas.get());
        behind.stopHandlingEventsFor(canvas.get());
        ConsoleFixture::TearDown();
    }
    Recorder router;
    Behind behind;
};

struct TypedCase {
    const char* name;
    KeyStroke key;
    std::vector<int32_t> codes;
};

TEST_F(KeyRouterTest, TypedKeysReachTheMemberOnceWithTheirCode) {
    // An empty list means that the member must not be called. Ctrl turns a letter into its control
    // code, 'f' (102) into 6, but with Shift as well the 'F' arrives as plain 70.
    const TypedCase cases[] = {
        {"space", stroke(Key::space), {32}},
        {"letter", stroke(Key::character, 'a'), {'a'}},
        {"keypad 7, Num Lock on", stroke(Key::keypad7), {'7'}},
        {"keypad 7, Num Lock off", numLockOff(stroke(Key::keypad7)), {KeyCode::HOME}},
        {"keypad point, Num Lock off", numLockOff(stroke(Key::keypadPoint)), {KeyCode::DELETE}},
        {"esc", stroke(Key::escape), {27}},
        {"tab", stroke(Key::tab), {9}},
        {"back tab", withShift(stroke(Key::tab)), {KeyCode::BACKTAB}},
        {"backspace", stroke(Key::backspace), {8}},
        {"enter", stroke(Key::enter), {13}},
        {"ctrl+enter", withCtrl(stroke(Key::enter)), {10}},
        {"keypad enter", stroke(Key::keypadEnter), {13}},
        {"ctrl+keypad enter", withCtrl(stroke(Key::keypadEnter)), {13}},
        {"ctrl+f", withCtrl(stroke(Key::character, 'f')), {6}},
        {"ctrl+shift+f", withShift(withCtrl(stroke(Key::character, 'F'))), {70}},
        {"left", stroke(Key::left), {KeyCode::LEFT}},
        {"ctrl+left", withCtrl(stroke(Key::left)), {KeyCode::CTRL_LEFT}},
        {"ctrl+right", withCtrl(stroke(Key::right)), {KeyCode::CTRL_RIGHT}},
        {"up", stroke(Key::up), {KeyCode::UP}},
        {"page down", stroke(Key::pageDown), {KeyCode::PAGE_DOWN}},
        {"f6", stroke(Key::f6), {KeyCode::F6}},
        {"shift+f6", withShift(stroke(Key::f6)), {KeyCode::F6}},
        {"ctrl+f6", withCtrl(stroke(Key::f6)), {KeyCode::F6}},
        {"f11", stroke(Key::f11), {KeyCode::F11}},
        {"f12", stroke(Key::f12), {KeyCode::F12}},
        {"f1", stroke(Key::f1), {}},
        {"f10", stroke(Key::f10), {}},
        {"alt alone", stroke(Key::alt), {}},
        {"print screen", stroke(Key::printScreen), {}},
    };
    for (const TypedCase& c : cases) {
        router.codes.clear();
        pressAndRelease(c.key);
        runScript("");
        EXPECT_EQ(router.codes, c.codes) << c.name;
    }
    // Behind records characters alone, so a virtual key such as F1 going past the router would not
    // show here.
    EXPECT_TRUE(behind.characters.empty());
}

TEST_F(KeyRouterTest, PostedCharactersSixStopsAndSevenGoesOn) {
    screen->postEvent(PostedKeyEvent::forCharacter(screen.get(), jobFinishedKey));
    screen->postEvent(PostedKeyEvent::forCharacter(screen.get(), progressTickKey));
    // The empty script types nothing; the loop runs to deliver the events waiting in the queue.
    runScript("");
    EXPECT_EQ(router.codes, (std::vector<int32_t>{6, 7}));
    // Only the posted 6 counts as a job's end; the 7 also reached the
    // handler behind the router.
    EXPECT_EQ(router.postedFinish, (std::vector<bool>{true, false}));
    EXPECT_EQ(behind.characters, (std::vector<int32_t>{7}));
}

TEST_F(KeyRouterTest, TypedCtrlFIsNotAJobsEnd) {
    pressAndRelease(withCtrl(stroke(Key::character, 'f')));
    runScript("");
    ASSERT_EQ(router.codes, (std::vector<int32_t>{6}));
    EXPECT_EQ(router.postedFinish, (std::vector<bool>{false}));
}

TEST_F(KeyRouterTest, PostedVirtualKeysArriveAsTheirKeyCodes) {
    screen->postEvent(PostedKeyEvent::forVirtualKey(screen.get(), VK_ESC));
    screen->postEvent(PostedKeyEvent::forVirtualKey(screen.get(), VK_UP));
    screen->postEvent(PostedKeyEvent::forVirtualKey(screen.get(), VK_DOWN));
    runScript("");
    EXPECT_EQ(router.codes, (std::vector<int32_t>{27, KeyCode::UP, KeyCode::DOWN}));
}

TEST_F(KeyRouterTest, AReplacedMemberTakesTheNextKey) {
    std::vector<int32_t> other;
    // The owner comes as the first argument, which the lambda ignores. The lambda refers to a
    // local vector, so no key may reach the router once this test's body has returned.
    router.member = [&other](Recorder&, int32_t code) { other.push_back(code); };
    pressAndRelease(stroke(Key::character, 'x'));
    runScript("");
    EXPECT_TRUE(router.codes.empty());
    EXPECT_EQ(other, (std::vector<int32_t>{'x'}));
}

// A mouse part that turns clicks into cells, as the owners do.
struct ClickCells : MouseHandler {
    std::vector<std::pair<int32_t, int32_t>> cells;

protected:
    bool mouseClicked(IMouseClickEvent& event) override {
        // Other actions, such as a double click, are declined, so that one click adds one cell.
        if (event.mouseAction() != IMouseClickEvent::click)
            return false;
        int32_t column = 0;
        int32_t row = 0;
        theScreen->cellAt(event, column, row);
        cells.emplace_back(column, row);
        return true;
    }
};

TEST_F(KeyRouterTest, ClicksOnTheScreenReachTheCanvasAsCells) {
    ClickCells mouse;
    mouse.handleEventsFor(canvas.get());
    const int32_t w = screen->cellWidth;
    const int32_t h = screen->cellHeight;
    // The screen fills the client from its lower left corner.
    const IPoint clicks[] = {{0, 0}, {w, h}, {w - 1, h - 1}, {79 * w, 24 * h + h - 1}};
    for (const IPoint& p : clicks) {
        injectMouseButton(*frame, 0, true, p);
        injectMouseButton(*frame, 0, false, p);
        backend().advanceClock(1000);  // so that no two clicks make a double click
    }
    runScript("");
    mouse.stopHandlingEventsFor(canvas.get());
    // Pixels count up from the bottom, rows down from the top, and cells start at 1: column = x /
    // w + 1, row = 25 - y / h. So (w - 1, h - 1) is still cell (1, 25), (w, h) is already (2, 24),
    // and y = 24 * h + h - 1 lies in row 1.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 25}, {2, 24}, {1, 25}, {80, 1}};
    EXPECT_EQ(mouse.cells, expected);
}

}  // namespace
