// The keyboard dispatch rule: which hooks of a keyboard handler a key
// reaches, typed and posted, and where unhandled keys go.
#include <string>
#include <vector>

#include "platform/headless/HeadlessFixture.h"

namespace {

// Records every hook call as "hook:value"; virtualKey reports handled for the
// virtual keys in `takes`.
class RecordingHandler : public KeyboardHandler {
public:
    std::vector<std::string> calls;
    // Empty by default, which leaves every virtual key unhandled so that dispatch goes on to the
    // later hooks.
    std::vector<IKeyboardEvent::VirtualKey> takes;
    // Copies of the events, kept for checks after dispatch. Only virtualKey and characterKey add
    // to it, so its indexes do not match those of calls.
    std::vector<IKeyboardEvent> seen;

protected:
    bool key(IKeyboardEvent& e) override {
        calls.push_back(e.isUpTransition() ? "keyup" : "key");
        return false;
    }
    bool scanCode(IKeyboardEvent&) override {
        calls.push_back("scan");
        return false;
    }
    bool virtualKey(IKeyboardEvent& e) override {
        calls.push_back("virtual:" + std::to_string(e.virtualKey()));
        seen.push_back(e);
        for (auto k : takes)
            if (k == e.virtualKey()) return true;
        return false;
    }
    // Reports every character as handled, which is why no "key" follows a "char" in the expected
    // lists. The cast keeps bytes above 127 positive: 0xC3 is recorded as 195, not as a negative
    // number.
    bool characterKey(IKeyboardEvent& e) override {
        calls.push_back("char:" + std::to_string(static_cast<unsigned char>(e.character())) +
                        (e.isCtrlDown() ? "+ctrl" : ""));
        seen.push_back(e);
        return true;
    }
};

// Counts help requests and returns false, so the event still passes on as if this handler were not
// there.
class HelpRecorder : public IHandler {
public:
    int requests = 0;
    bool dispatchHandlerEvent(IEvent& e) override {
        if (e.eventId() == WM_HELP) ++requests;
        return false;
    }
};

class KeyDispatchTest : public HeadlessFixture {};

struct KeyCase {
    const char* script;
    std::vector<std::string> calls;  // on the key press; the release goes to key() only
};

// A key goes through scanCode, virtualKey, characterKey and key, skipping hooks that do not apply,
// until one returns true. Space is both a virtual key and a character, so it reaches both hooks.
// Keypad 7 is the character 55 with NumLock on, and with it off virtual key 12, the same as Home.
// Keypad 5 with NumLock off is neither, so key() follows the scan code directly.
TEST_F(KeyDispatchTest, TypedKeysReachTheHooksOfTheRule) {
    const KeyCase cases[] = {
        {"key space", {"scan", "virtual:3", "char:32"}},
        {"numlock on\nkey kp7", {"scan", "char:55"}},
        {"numlock off\nkey kp7", {"scan", "virtual:12", "key"}},
        {"numlock on\nkey kpdot", {"scan", "char:46"}},
        {"numlock off\nkey kp5", {"scan", "key"}},
        {"key esc", {"scan", "virtual:0", "key"}},
        {"key tab", {"scan", "virtual:1", "key"}},
        {"key shift+tab", {"scan", "virtual:2", "key"}},
        {"key backspace", {"scan", "virtual:4", "key"}},
        {"key enter", {"scan", "virtual:6", "key"}},
        {"key kpenter", {"scan", "virtual:5", "key"}},
        {"key ctrl+f", {"scan", "char:102+ctrl"}},
        {"key ctrl+shift+f", {"scan", "char:70+ctrl"}},
        {"key F", {"scan", "char:70"}},
        {"key f10", {"scan", "virtual:51", "key"}},
        {"key alt", {"scan", "virtual:51", "key"}},
        {"key printscreen", {"scan", "virtual:51", "key"}},
        {"key f11", {"scan", "virtual:34", "key"}},
        {"key shift+f6", {"scan", "virtual:30", "key"}},
        {"key home", {"scan", "virtual:12", "key"}},
        {"key kpplus", {"scan", "char:43"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.script);
        RecordingHandler handler;
        handler.handleEventsFor(canvas.get());
        run(c.script);
        std::vector<std::string> expected = c.calls;
        // The release reaches key() alone, so each case ends with exactly one more call.
        expected.push_back("keyup");
        EXPECT_EQ(handler.calls, expected);
        // The handler dies at the end of this round while the canvas lives on, so it must be
        // detached first or the canvas would keep a pointer to a dead object.
        handler.stopHandlingEventsFor(canvas.get());
    }
}

TEST_F(KeyDispatchTest, AHandledVirtualKeyIsNotDeliveredAgainAsACharacter) {
    for (const char* script : {"key esc", "key tab", "key backspace", "key enter", "key kpenter"}) {
        SCOPED_TRACE(script);
        RecordingHandler handler;
        // virtualKey now returns true for each key in the script list, so neither a "char" nor the
        // final "key" of the press may follow.
        handler.takes = {IKeyboardEvent::esc, IKeyboardEvent::tab, IKeyboardEvent::backSpace,
                         IKeyboardEvent::enter, IKeyboardEvent::newLine};
        handler.handleEventsFor(canvas.get());
        run(script);
        ASSERT_EQ(handler.calls.size(), 3u);  // scan, virtual, keyup
        EXPECT_EQ(handler.calls[2], "keyup");
        handler.stopHandlingEventsFor(canvas.get());
    }
}

TEST_F(KeyDispatchTest, F1IsAHelpRequestAndNeverACharacter) {
    RecordingHandler keys;
    HelpRecorder help;
    keys.handleEventsFor(canvas.get());
    help.handleEventsFor(canvas.get());
    run("key f1\nkey shift+f1");
    // No hook is called at all, not even key() for the release.
    EXPECT_TRUE(keys.calls.empty());
    EXPECT_EQ(help.requests, 2);
}

TEST_F(KeyDispatchTest, TypedTextOutsideAsciiArrivesAsItsUtf8Bytes) {
    RecordingHandler handler;
    handler.handleEventsFor(canvas.get());
    // The accented letter is the two bytes 0xC3 0xA9, and each arrives as a character of its own.
    // Text input brings no scan code and no release.
    run("text a\xC3\xA9");
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"char:97", "char:195", "char:169"}));
}

TEST_F(KeyDispatchTest, PostedCharactersAreMarkedAndCarryNoCtrl) {
    RecordingHandler handler;
    handler.handleEventsFor(canvas.get());
    // Posted before the script runs, so it is handled first and becomes seen[0]. Both events mean
    // Ctrl+F: the posted one as control character 6 with no flag, the typed one as the letter f
    // with the Ctrl flag.
    screen->postEvent(PostedKeyEvent::forCharacter(screen.get(), 6));
    run("key ctrl+f");
    ASSERT_EQ(handler.seen.size(), 2u);
    EXPECT_TRUE(handler.seen[0].isPosted());
    EXPECT_FALSE(handler.seen[0].isCtrlDown());
    EXPECT_EQ(handler.seen[0].character(), 6);
    EXPECT_FALSE(handler.seen[1].isPosted());
    EXPECT_TRUE(handler.seen[1].isCtrlDown());
    EXPECT_EQ(handler.calls[0], "char:6");  // no scan code on a posted key
}

TEST_F(KeyDispatchTest, PostedVirtualKeysReadAsTheLibraryValues) {
    struct {
        uint16_t vk;
        IKeyboardEvent::VirtualKey expected;
    } cases[] = {{VK_ESC, IKeyboardEvent::esc}, {VK_UP, IKeyboardEvent::up}, {VK_DOWN, IKeyboardEvent::down}};
    RecordingHandler handler;
    handler.handleEventsFor(canvas.get());
    for (auto& c : cases) screen->postEvent(PostedKeyEvent::forVirtualKey(screen.get(), c.vk));
    run("");
    // Stops the test here if an event is missing, since the loop below indexes all three.
    ASSERT_EQ(handler.seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(handler.seen[i].virtualKey(), cases[i].expected);
        EXPECT_EQ(handler.seen[i].parameter1().asUnsignedLong(), 0x00010002u);
        // The raw key code sits in the upper 16 bits of the second parameter, while virtualKey()
        // gives the library's own value for it.
        EXPECT_EQ(handler.seen[i].parameter2().asUnsignedLong(), uint64_t(cases[i].vk) << 16);
    }
}

TEST_F(KeyDispatchTest, CurrentEventTellsAPostedKeyFromATypedOne) {
    std::vector<bool> posted;
    class Probe : public KeyboardHandler {
    public:
        // A class inside a function cannot use that function's local variables, so the result
        // vector is reached through a pointer set before the handler is attached.
        std::vector<bool>* out;
        bool characterKey(IKeyboardEvent&) override {
            out->push_back(currentEvent() && currentEvent()->isPosted());
            return true;
        }
    } probe;
    probe.out = &posted;
    probe.handleEventsFor(canvas.get());
    screen->postEvent(PostedKeyEvent::forCharacter(screen.get(), 6));
    run("key ctrl+f");
    EXPECT_EQ(posted, (std::vector<bool>{true, false}));
    // The current event exists only during dispatch; afterwards it is null again, which is why the
    // probe tests the pointer before using it.
    EXPECT_EQ(currentEvent(), nullptr);
}

// Keys the screen does not handle go to its owner; a key sent (not posted)
// arrives before the call returns.
TEST_F(KeyDispatchTest, UnhandledKeysGoToTheOwner) {
    RecordingHandler onScreen, onCanvas;
    onScreen.handleEventsFor(screen.get());
    onCanvas.handleEventsFor(canvas.get());
    // The handler stays attached but is no longer called, so the screen leaves the key unhandled
    // and it moves on to the canvas.
    onScreen.disable();
    screen->sendEvent(PostedKeyEvent::forVirtualKey(screen.get(), VK_ESC));
    EXPECT_TRUE(onScreen.calls.empty());
    EXPECT_EQ(onCanvas.calls, (std::vector<std::string>{"virtual:0", "key"}));
    // The event was built by PostedKeyEvent, yet it does not count as posted: the mark comes from
    // postEvent, not from the way the event was made.
    EXPECT_FALSE(onCanvas.seen[0].isPosted());
}

}  // namespace
