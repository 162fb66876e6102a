#pragma once
// Turning SDL's keyboard events into character messages of the window
// system's layout (flags, repeat, scan code, character, virtual key), the
// form every keyboard handler of the program reads.
//
// SDL reports a key press and the text it types as two events, the key
// first. A key that may type text is held back until its text arrives and
// the two are merged into one message; a text of several UTF-8 bytes gives
// one character message per byte. Ctrl and Alt combinations type no text
// under SDL, so their character comes from the keycode (upper case with
// Shift). The translation touches no display: it reads event records only.

#include "platform/IKeyboardEvent.h"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

struct SdlCharMessage {
    uint16_t flags = 0;
    uint8_t repeat = 1;
    uint8_t scanCode = 0;
    uint16_t character = 0;  // a byte 0..255 when KC_CHAR is set
    uint16_t virtualKey = 0; // a VK_ code when KC_VIRTUALKEY is set

    bool operator==(const SdlCharMessage&) const = default;
};

class SdlKeyTranslator {
public:
    // Appends the messages that the event completes to out. Events other
    // than key presses, releases and text are ignored (the caller flushes
    // before handing on anything else).
    void translate(const SDL_Event& event, std::vector<SdlCharMessage>& out);

    // Hands on a held-back key whose text never came (a dead key, or a key
    // of a layout that types nothing). Called once the event queue is empty.
    void flush(std::vector<SdlCharMessage>& out);

    bool holdsKey() const { return pendingKey; }

private:
    void keyDown(const SDL_KeyboardEvent& key, std::vector<SdlCharMessage>& out);
    void keyUp(const SDL_KeyboardEvent& key, std::vector<SdlCharMessage>& out);
    void text(const char* utf8, std::vector<SdlCharMessage>& out);

    SdlCharMessage pending;
    bool pendingKey = false;
    bool pendingAltGraph = false; // the held key came with AltGr: its text is a plain character
    bool swallowText = false;     // a Ctrl/Alt key took its character from the keycode
};

// The WM_CHAR event of a message for the window.
IEvent charEventOf(const SdlCharMessage& message, IWindow* window);

// The PC keyboard scan code of an SDL scancode (0 when it has none).
uint8_t pcScanCode(SDL_Scancode scancode);

// The virtual key of an SDL key (0 when it has none); shift selects back tab.
uint16_t virtualKeyOf(SDL_Scancode scancode, SDL_Keycode sym, bool shift);
