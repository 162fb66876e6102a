#pragma once
// The program's own key codes. Control codes for Esc, Tab, Backspace and
// Enter, the character byte for typed characters, and the negated PC extended
// key codes for the cursor block and the function keys (F11 and F12 carry the
// codes of F10 and Ctrl+F10 there; F10 itself has none). A key code is a
// 32-bit signed value; the names below are its constants.

#include <cstdint>

#include "common/EscapeKey.h"

struct KeyCode {
    enum : int32_t {
        ESC = escapeKey,
        TAB = 9,
        BACKTAB = -15,
        BACKSPACE = 8,
        ENTER = 13,
        CTRL_ENTER = 10,
        ENTER_ALT = -13,  // produced by no key; accepted like Enter where tested
        INSERT = -82,
        DELETE = -83,
        HOME = -71,
        END = -79,
        PAGE_UP = -73,
        PAGE_DOWN = -81,
        LEFT = -75,
        CTRL_LEFT = -115,
        RIGHT = -77,
        CTRL_RIGHT = -116,
        UP = -72,
        DOWN = -80,
        F1 = -59,  // produced by no key: F1 is the help key
        F2 = -60,
        F3 = -61,
        F4 = -62,
        F5 = -63,
        F6 = -64,
        F7 = -65,
        F8 = -66,
        F9 = -67,
        F11 = -68,
        F12 = -103,
        SPACE = 32,
    };
};

// Keystrokes the program posts to itself: a worker job's end, and one step of
// a queued print job's progress. Ctrl+f also arrives as jobFinishedKey.
inline constexpr int32_t jobFinishedKey = 6;
inline constexpr int32_t progressTickKey = 7;

// Codes the results display gives itself to be drawn again: after a drag of
// the scroll box, and on a repaint request of its layout or the mouse, which
// leaves the message row as it is.
inline constexpr int32_t repaintAfterDragKey = 0;
inline constexpr int32_t repaintOnlyKey = 1;
