#pragma once
// How a back end hands user input to the core. Window thread only. Each call
// queues the resulting events as input (not posted) for the message loop.

#include <cstdint>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/IEvent.h"

class IFrameWindow;

// A key as the keyboard has it. For Key::character, character is the ASCII
// byte the key types with the modifiers given (an upper-case letter with
// Shift); every other key types what the keyboard's standard layout gives.
struct KeyStroke {
    enum class Key : uint8_t {
        character,
        escape, tab, backspace, enter, keypadEnter, space,
        insert, del, home, end, pageUp, pageDown, left, right, up, down,
        f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
        shift, ctrl, alt, altGr, capsLock, numLock, scrollLock, pause, printScreen, sysRq, breakKey,
        keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
        keypadPoint, keypadPlus, keypadMinus, keypadMultiply, keypadDivide,
    };
    Key key = Key::character;
    uint8_t character = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool numLock = true;
    bool release = false;
    bool repeat = false;
};

// A WM_CHAR the back end built itself (parameters as IKeyboardEvent.h lays
// them out), to the focus window; a press of VK_F1 becomes a help request.
void injectCharEvent(IEventParameter parameter1, IEventParameter parameter2);
// A mouse message the back end built itself (WM_MOUSEMOVE, WM_BUTTONn*,
// WM_CHORD) at a position in the frame's client area; keyFlags are the
// KC_SHIFT, KC_CTRL and KC_ALT flags of the keys held.
void injectMouseEvent(IFrameWindow& frame, uint32_t eventId, const IPoint& clientPosition, uint16_t keyFlags = 0);

// One key press or release, to the focus window. F1 pressed becomes a help
// request. Shift, Ctrl and Alt presses and releases also set the state that
// WinGetKeyState reports.
void injectKey(const KeyStroke& stroke);
// Typed text (UTF-8): one character event per byte, to the focus window.
void injectText(std::string_view utf8);

// Mouse input at a position in the frame's client area (pixels, origin at the
// client's lower left corner). button is 0, 1 or 2. Pressing the second of
// buttons 1 and 2 while the other is down also gives WM_CHORD; a press soon
// after a release of the same button at the same place is a double click; a
// release where the button went down also gives a click.
void injectMouseButton(IFrameWindow& frame, int32_t button, bool down, const IPoint& clientPosition);
void injectMouseMove(IFrameWindow& frame, const IPoint& clientPosition);

// The user asked to close the frame: WM_SYSCOMMAND SC_CLOSE to its client.
void injectCloseRequest(IFrameWindow& frame);
// The user moved or sized the frame (desktop coordinates) or minimized or
// restored it.
void injectFrameRect(IFrameWindow& frame, const IRectangle& frameRect);
void injectFrameMinimized(IFrameWindow& frame, bool minimized);
// The program's windows gained or lost the keyboard focus as a whole.
void injectActivation(bool active);
