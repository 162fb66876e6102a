#pragma once
// Turning a keyboard event into the program's KeyCode.

#include <cstdint>

class IKeyboardEvent;

// The KeyCode of an event's virtual key, or 0 for a key without a code
// (Space, the shift and lock keys, F1, F10, Alt and the rest).
int32_t translateKey(const IKeyboardEvent& event);

// The same rule on the library's virtual-key value and the Ctrl flag; Ctrl
// tells Ctrl+Enter, Ctrl+Left and Ctrl+Right apart and changes nothing else.
int32_t translateVirtualKey(int32_t libraryVirtualKey, bool ctrl);
