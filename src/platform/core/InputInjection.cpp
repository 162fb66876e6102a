/*
 * Translates keyboard, mouse and frame input into window events and queues them in WindowCore for
 * the message loop. Key strokes are looked up in factsOf, packed into WM_CHAR parameters by
 * injectKey and sent on by injectCharEvent, which typed text also uses. Button presses and moves
 * go through injectMouseEvent, which picks the target window and converts the position. Clicks,
 * double clicks and chords are derived from button state kept between calls and shared by all
 * frames. Changes to a frame or to activation are queued as actions, not events.
 */
#include "platform/core/InputInjection.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/IFrameWindow.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/WindowCore.h"

void injectCharEvent(IEventParameter p1, IEventParameter p2) {
    WindowCore& core = WindowCore::get();
    IEvent event(nullptr, WM_CHAR, p1, p2);
    IKeyboardEvent key(event);
    IWindow* target = core.focus();
    if (key.pmVirtualKey() == VK_F1) {
        // F1 is the help key: a help request, never a character.
        if (!key.isUpTransition() && target) core.queueInput(target, IEvent(target, WM_HELP));
        // F1 releases, and presses without a focus window, end here too, so no WM_CHAR for F1 is
        // queued.
        return;
    }
    if (!target) {
        core.noteKeyEvent(event);  // keys still go up and down
        return;
    }
    core.queueInput(target, event);
}

// The PC keyboard's scan code of a character on the standard US layout.
static uint8_t scanCodeOfCharacter(uint8_t c) {
    // Both tables have the same columns, and scan codes run on within a row, so the code is the
    // row's first code plus the column. 'g' and 'G' are both in column 4 of the third row: 30 + 4
    // = 34.
    static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
    static const char* const shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
    static const uint8_t firstCode[] = {2, 16, 30, 44};
    for (int r = 0; r < 4; ++r) {
        // strchr also finds the terminating zero, so c must be tested as well; otherwise character
        // 0 would yield 2 + 12 = 14 instead of 0.
        if (const char* p = std::strchr(rows[r], c); p && c) return uint8_t(firstCode[r] + (p - rows[r]));
        if (const char* p = std::strchr(shifted[r], c); p && c) return uint8_t(firstCode[r] + (p - shifted[r]));
    }
    if (c == '\\' || c == '|') return 43;
    if (c == ' ') return 57;
    return 0;
}

namespace {
struct KeyFacts {
    uint16_t vk;        // 0: none
    uint16_t character; // 0: none
    uint8_t scan;
};
}  // namespace

static KeyFacts factsOf(const KeyStroke& s) {
    using K = KeyStroke::Key;
    // The virtual key and scan code stay the same in both NumLock states; only the character comes
    // and goes. Keypad 7 gives VK_HOME with '7', or VK_HOME alone.
    auto keypad = [&](uint16_t vk, char digit, uint8_t scan) {
        return s.numLock ? KeyFacts{vk, uint16_t(uint8_t(digit)), scan} : KeyFacts{vk, 0, scan};
    };
    switch (s.key) {
    case K::character: return {0, s.character, scanCodeOfCharacter(s.character)};
    case K::escape: return {VK_ESC, 27, 1};
    // Shift+Tab has a virtual key of its own and no character, so it never gets KC_CHAR.
    case K::tab: return s.shift ? KeyFacts{VK_BACKTAB, 0, 15} : KeyFacts{VK_TAB, 9, 15};
    case K::backspace: return {VK_BACKSPACE, 8, 14};
    case K::enter: return {VK_NEWLINE, uint16_t(s.ctrl ? 10 : 13), 28};
    case K::keypadEnter: return {VK_ENTER, 13, 28};
    case K::space: return {VK_SPACE, ' ', 57};
    case K::insert: return {VK_INSERT, 0, 82};
    case K::del: return {VK_DELETE, 0, 83};
    case K::home: return {VK_HOME, 0, 71};
    case K::end: return {VK_END, 0, 79};
    case K::pageUp: return {VK_PAGEUP, 0, 73};
    case K::pageDown: return {VK_PAGEDOWN, 0, 81};
    case K::left: return {VK_LEFT, 0, 75};
    case K::right: return {VK_RIGHT, 0, 77};
    case K::up: return {VK_UP, 0, 72};
    case K::down: return {VK_DOWN, 0, 80};
    case K::f11: return {VK_F11, 0, 87};
    case K::f12: return {VK_F12, 0, 88};
    case K::shift: return {VK_SHIFT, 0, 42};
    case K::ctrl: return {VK_CTRL, 0, 29};
    case K::alt: return {VK_ALT, 0, 56};
    case K::altGr: return {VK_ALTGRAF, 0, 56};
    case K::capsLock: return {VK_CAPSLOCK, 0, 58};
    case K::numLock: return {VK_NUMLOCK, 0, 69};
    case K::scrollLock: return {VK_SCRLLOCK, 0, 70};
    case K::pause: return {VK_PAUSE, 0, 69};
    case K::printScreen: return {VK_PRINTSCRN, 0, 55};
    case K::sysRq: return {VK_SYSRQ, 0, 84};
    case K::breakKey: return {VK_BREAK, 0, 70};
    case K::keypad0: return keypad(VK_INSERT, '0', 82);
    case K::keypad1: return keypad(VK_END, '1', 79);
    case K::keypad2: return keypad(VK_DOWN, '2', 80);
    case K::keypad3: return keypad(VK_PAGEDOWN, '3', 81);
    case K::keypad4: return keypad(VK_LEFT, '4', 75);
    case K::keypad5: return keypad(0, '5', 76);
    case K::keypad6: return keypad(VK_RIGHT, '6', 77);
    case K::keypad7: return keypad(VK_HOME, '7', 71);
    case K::keypad8: return keypad(VK_UP, '8', 72);
    case K::keypad9: return keypad(VK_PAGEUP, '9', 73);
    case K::keypadPoint: return keypad(VK_DELETE, '.', 83);
    case K::keypadPlus: return {0, '+', 78};
    case K::keypadMinus: return {0, '-', 74};
    case K::keypadMultiply: return {0, '*', 55};
    case K::keypadDivide: return {0, '/', 53};
    default: break;
    }
    // Relies on f1 to f10 being consecutive in the enum: f3 gives f = 2, VK_F1 + 2 and scan code
    // 61. F11 and F12 have their own cases because their scan codes, 87 and 88, do not continue
    // the run. A key added to the enum needs a case above, or it is computed here as a function
    // key.
    int f = int(s.key) - int(K::f1);  // F1..F10
    return {uint16_t(VK_F1 + f), 0, uint8_t(59 + f)};
}

void injectKey(const KeyStroke& s) {
    KeyFacts facts = factsOf(s);
    uint16_t flags = KC_SCANCODE;
    if (s.shift) flags |= KC_SHIFT;
    if (s.ctrl) flags |= KC_CTRL;
    if (s.alt) flags |= KC_ALT;
    if (s.release) flags |= KC_KEYUP;
    if (s.repeat) flags |= KC_PREVDOWN;
    if (facts.vk) flags |= KC_VIRTUALKEY;
    // A character key with Ctrl or Alt carries its character without
    // KC_CHAR; every other key with a character carries KC_CHAR.
    bool plainCharacter = s.key == KeyStroke::Key::character || s.key == KeyStroke::Key::space;
    // Ctrl+C therefore keeps its 'c' but lacks KC_CHAR, while Ctrl+Enter carries character 10 with
    // KC_CHAR, since Enter is not a plain character key.
    if (facts.character && !(plainCharacter && (s.ctrl || s.alt))) flags |= KC_CHAR;
    // Flags fill the low 16 bits and the scan code the top byte; the second parameter has the
    // character low and the virtual key high. Shift+A gives scan code 30 in the top byte,
    // character 65 and virtual key 0.
    uint32_t p1 = uint32_t(flags) | (1u << 16) | (uint32_t(facts.scan) << 24);
    uint32_t p2 = uint32_t(facts.character) | (uint32_t(facts.vk) << 16);
    injectCharEvent(IEventParameter(p1), IEventParameter(p2));
}

void injectText(std::string_view utf8) {
    // A character outside ASCII arrives as several events: é comes as 195, then 169. The unsigned
    // type keeps bytes from 128 up from being sign-extended into the upper half, where the virtual
    // key sits.
    for (unsigned char byte : utf8)
        injectCharEvent(IEventParameter(uint32_t(KC_CHAR) | (1u << 16)), IEventParameter(uint32_t(byte)));
}

void injectMouseEvent(IFrameWindow& frame, uint32_t eventId, const IPoint& clientPosition, uint16_t keyFlags) {
    WindowCore& core = WindowCore::get();
    IPoint desktop = frame.clientRectFor(frame.rect()).bottomLeft() + clientPosition;
    // The pointer position is recorded even when no window is found below and the event is
    // dropped.
    core.setPointerPosition(desktop, false);
    // The capturing window takes precedence over the one under the pointer, so the local position
    // can lie outside it and even be negative. The target is settled now, not when the event is
    // dispatched.
    IWindow* target = core.capture();
    if (!target) target = WindowCore::windowAt(&frame, desktop);
    if (!target) return;
    IPoint local = IWindow::mapPoint(desktop, nullptr, target);
    core.queueInput(target, IEvent(target, eventId, mousePositionParameter(local), IEventParameter(uint16_t(0), keyFlags)));
}

namespace {
// What click detection remembers of each button.
struct ButtonState {
    bool down = false;
    // Set when the coming release must not count as a click, after a double click or a chord.
    bool noClick = false;
    IPoint downAt;
    // Far enough in the past that a first press at clock 0 is no double click: the difference is
    // 1000000, well over 500.
    int64_t releasedAt = -1000000;
    IPoint releasedWhere;
};
ButtonState buttons[3];
constexpr int64_t doubleClickMs = 500;
constexpr int32_t clickSlack = 4;

// Measured per axis, limits included: (10,10) and (14,6) are near, (10,10) and (15,10) are not.
bool near(const IPoint& a, const IPoint& b) { return std::abs(a.x - b.x) <= clickSlack && std::abs(a.y - b.y) <= clickSlack; }
}  // namespace

void injectMouseButton(IFrameWindow& frame, int32_t button, bool down, const IPoint& at) {
    if (button < 0 || button > 2) return;
    WindowCore& core = WindowCore::get();
    uint16_t keys = core.heldKeyFlags();
    int64_t now = core.backend().nowMs();
    ButtonState& b = buttons[button];
    // The messages come in threes per button: base is down, base + 1 up and base + 2 double click.
    // Button 1 starts at WM_BUTTON1DOWN + 3.
    uint32_t base = WM_BUTTON1DOWN + 3 * uint32_t(button);
    if (down) {
        // releasedAt is set only by a release that made a click, so a drag cannot begin a double
        // click. After a click released at 1000, a press at 1500 still counts and one at 1501 does
        // not.
        bool doubleClick = now - b.releasedAt <= doubleClickMs && near(at, b.releasedWhere);
        b.down = true;
        b.noClick = doubleClick;
        b.downAt = at;
        injectMouseEvent(frame, doubleClick ? base + 2 : base, at, keys);
        if (doubleClick) b.releasedAt = -1000000;  // a third press starts again
        // Only buttons 0 and 1 pair up; button 2 never makes a chord.
        int other = button == 0 ? 1 : button == 1 ? 0 : -1;
        if (other >= 0 && buttons[other].down) {
            injectMouseEvent(frame, WM_CHORD, at, keys);
            // Both buttons are marked, so whichever is released first, neither gives a click.
            b.noClick = buttons[other].noClick = true;
        }
    } else {
        // A release whose press was not seen here gives no message at all.
        if (!b.down) return;
        b.down = false;
        injectMouseEvent(frame, base + 1, at, keys);
        // The click follows the up message, and the release must be near the press, which rules
        // out drags.
        if (!b.noClick && near(at, b.downAt)) {
            injectMouseEvent(frame, WM_BUTTON1CLICK + uint32_t(button), at, keys);
            b.releasedAt = now;
            b.releasedWhere = at;
        }
    }
}

void injectMouseMove(IFrameWindow& frame, const IPoint& clientPosition) {
    injectMouseEvent(frame, WM_MOUSEMOVE, clientPosition, WindowCore::get().heldKeyFlags());
}

void injectCloseRequest(IFrameWindow& frame) {
    IWindow* target = frame.client() ? frame.client() : &frame;
    WindowCore::get().queueInput(target, IEvent(target, WM_SYSCOMMAND, IEventParameter(SC_CLOSE, uint16_t(0))));
}

void injectFrameRect(IFrameWindow& frame, const IRectangle& frameRect) {
    IFrameWindow* f = &frame;
    // Queued so that the change keeps its place in the queue instead of happening inside the back
    // end's call. The rectangle is captured by value, since the caller's may be gone when the
    // action runs.
    WindowCore::get().queueAction([f, frameRect] { WindowCore::get().moveFrameByUser(*f, frameRect); });
}

void injectFrameMinimized(IFrameWindow& frame, bool minimized) {
    IFrameWindow* f = &frame;
    WindowCore::get().queueAction([f, minimized] { WindowCore::get().setFrameMinimized(*f, minimized); });
}

void injectActivation(bool active) {
    WindowCore::get().queueAction([active] { WindowCore::get().setActive(active); });
}
