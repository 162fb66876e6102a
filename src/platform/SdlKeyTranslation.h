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

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

// Flags of a character message.
namespace CharFlag {
inline constexpr uint16_t CHAR = 0x0001;
inline constexpr uint16_t VIRTUALKEY = 0x0002;
inline constexpr uint16_t SCANCODE = 0x0004;
inline constexpr uint16_t SHIFT = 0x0008;
inline constexpr uint16_t CTRL = 0x0010;
inline constexpr uint16_t ALT = 0x0020;
inline constexpr uint16_t KEYUP = 0x0040;
inline constexpr uint16_t PREVDOWN = 0x0080;
} // namespace CharFlag

// The window system's virtual-key codes of the keys SDL can report.
namespace VirtualKey {
inline constexpr uint16_t BREAK = 0x04, BACKSPACE = 0x05, TAB = 0x06, BACKTAB = 0x07,
                          NEWLINE = 0x08, SHIFT = 0x09, CTRL = 0x0A, ALT = 0x0B,
                          ALTGRAF = 0x0C, PAUSE = 0x0D, CAPSLOCK = 0x0E, ESC = 0x0F,
                          SPACE = 0x10, PAGEUP = 0x11, PAGEDOWN = 0x12, END = 0x13,
                          HOME = 0x14, LEFT = 0x15, UP = 0x16, RIGHT = 0x17, DOWN = 0x18,
                          PRINTSCRN = 0x19, INSERT = 0x1A, DELETE = 0x1B, SCRLLOCK = 0x1C,
                          NUMLOCK = 0x1D, ENTER = 0x1E, SYSRQ = 0x1F, F1 = 0x20,
                          F10 = 0x29, F11 = 0x2A, F12 = 0x2B, F24 = 0x37;
} // namespace VirtualKey

struct SdlCharMessage {
    uint16_t flags = 0;
    uint8_t repeat = 1;
    uint8_t scanCode = 0;
    uint16_t character = 0;  // a byte 0..255 when CharFlag::CHAR is set
    uint16_t virtualKey = 0; // a VirtualKey code when CharFlag::VIRTUALKEY is set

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

// The PC keyboard scan code of an SDL scancode (0 when it has none).
uint8_t pcScanCode(SDL_Scancode scancode);

// The virtual key of an SDL key (0 when it has none); shift selects back tab.
uint16_t virtualKeyOf(SDL_Scancode scancode, SDL_Keycode sym, bool shift);
