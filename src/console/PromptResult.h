#pragma once
// What a prompt returns, and the one-shot options a caller sets before the
// next prompt.
//
// As the incoming code of a prompt, TAKE_DEFAULTS and DIR_SCAN make it accept
// its setting without interaction when the setting is valid, and any code
// above 500 makes it return at once with that code, so that an Escape
// cascades back through a series of prompts to the first one.

#include <cstdint>

struct PromptResult {
    enum : int32_t {
        OK = 0,              // Enter, Tab, Down or ENTER_ALT accepted a valid value
        BACK = 100,          // Up: back to the previous value, unchecked
        ABORT = 900,         // Escape
        TAKE_DEFAULTS = -1,  // Ctrl+Enter: take every remaining value unattended
        DIR_SCAN = -2,       // F3: start a directory scan
    };
};

// Incoming codes above this return at once.
inline constexpr int32_t promptCascadeThreshold = 500;

// The byte at the start of a setting text that marks the text as a hint shown
// in place of a value (the defaults of the file names). A hint never becomes a
// value.
inline constexpr char HINT_MARK = 0x19;

inline bool isHint(const char* text) {
    return text != nullptr && text[0] == HINT_MARK;
}

// One-shot: the next accepted value keeps its case. An accepting key or Up
// clears it; Escape leaves it as it is.
extern int32_t keepCaseOnce;

// One-shot: the next field edits up to 254 characters instead of 78.
// PromptField::beginEdit uses and clears it.
extern int32_t longFieldOnce;
