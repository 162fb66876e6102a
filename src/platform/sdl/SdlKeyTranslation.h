#pragma once
// Turning SDL's keyboard events into the key strokes and typed text that the
// layer's input injection takes (InputInjection.h).
//
// SDL reports a key press and the text it types as two events, the key
// first. A character key is held back until its text arrives and the two
// become one stroke, so a typed letter arrives once. Text outside ASCII
// (several UTF-8 bytes) is handed on as text, one character event per byte.
// Keys the layer names (Escape, the cursor block, F-keys, the keypad, ...)
// go on at once; the text SDL sends after Space or a keypad digit is
// dropped, since their stroke already types it. Ctrl and Alt combinations
// type no text under SDL, so their character comes from the keycode (upper
// case with Shift). The translation touches no display: it reads event
// records only.

#include "platform/core/InputInjection.h"

#include <SDL2/SDL_events.h>

#include <optional>
#include <string>
#include <vector>

struct SdlKeyInput {
    bool isText = false;
    KeyStroke stroke; // when not isText
    std::string text; // when isText: UTF-8 bytes
};

class SdlKeyTranslator {
public:
    // Appends the input that the event completes. Events other than key
    // presses, releases and text are ignored.
    void translate(const SDL_Event& event, std::vector<SdlKeyInput>& out);

    // Drops a held character key whose text never came (a dead key that
    // starts a composition). Called once the event queue is empty.
    void flush();

    bool holdsKey() const { return pending.has_value(); }

private:
    void keyDown(const SDL_KeyboardEvent& key, std::vector<SdlKeyInput>& out);
    void keyUp(const SDL_KeyboardEvent& key, std::vector<SdlKeyInput>& out);
    void text(const char* utf8, std::vector<SdlKeyInput>& out);

    std::optional<KeyStroke> pending;
    bool pendingAltGraph = false; // the held key came with AltGr: its text is a plain character
    bool swallowText = false;     // the key's stroke already types what SDL's text would
};

// The layer's key of an SDL key, or nothing for a character key (and for
// keys the layer has no name for, which report unnamed).
std::optional<KeyStroke::Key> namedKeyOf(const SDL_Keysym& keysym, bool& unnamed);

// SDL's modifier state as a stroke's flags.
void applyModifiers(KeyStroke& stroke, uint16_t sdlModifiers);
