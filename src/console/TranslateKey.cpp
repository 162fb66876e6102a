/*
 * Turns the library's virtual-key numbers into the KeyCode values that the prompt's key handling
 * switches on. Ctrl changes the result only for Newline, Left and Right.
 */
#include "console/TranslateKey.h"

#include "console/KeyCode.h"
#include "platform/core/IKeyboardEvent.h"

int32_t translateVirtualKey(int32_t libraryVirtualKey, bool ctrl) {
    // The library's virtual-key values: Esc 0, Tab 1, back tab 2, Space 3,
    // Backspace 4, keypad Enter 5, Newline 6, ..., Insert 10 .. Down 19,
    // F2..F9 26..33, F11 34, F12 35.
    switch (libraryVirtualKey) {
    case 0: return KeyCode::ESC;
    case 1: return KeyCode::TAB;
    case 2: return KeyCode::BACKTAB;
    case 4: return KeyCode::BACKSPACE;
    case 5: return KeyCode::ENTER;
    case 6: return ctrl ? KeyCode::CTRL_ENTER : KeyCode::ENTER;
    case 10: return KeyCode::INSERT;
    case 11: return KeyCode::DELETE;
    case 12: return KeyCode::HOME;
    case 13: return KeyCode::END;
    case 14: return KeyCode::PAGE_UP;
    case 15: return KeyCode::PAGE_DOWN;
    case 16: return ctrl ? KeyCode::CTRL_LEFT : KeyCode::LEFT;
    case 17: return ctrl ? KeyCode::CTRL_RIGHT : KeyCode::RIGHT;
    case 18: return KeyCode::UP;
    case 19: return KeyCode::DOWN;
    case 34: return KeyCode::F11;
    case 35: return KeyCode::F12;
    default: break;
    }
    // The codes of F2 to F9 count downwards: 26 gives F2 and 28 gives F2 - 2. KeyCode must keep
    // these eight values consecutive and descending.
    if (libraryVirtualKey >= 26 && libraryVirtualKey <= 33)
        return KeyCode::F2 - (libraryVirtualKey - 26);
    // Space (3) also ends here, so 0 means that this table has no code for the key, not that no
    // key was pressed.
    return 0;
}

int32_t translateKey(const IKeyboardEvent& event) {
    return translateVirtualKey(event.virtualKey(), event.isCtrlDown());
}
