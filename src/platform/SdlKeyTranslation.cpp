/*
 * Turns SDL key and text events into character messages for the window system. A press that should
 * type text is held back until its text event comes, so one message carries both key and
 * character; other presses go out at once. If no text comes, the next key event or a flush sends
 * the held press without a character. A Ctrl or Alt combination gets its character from the
 * keycode instead, and the text event that may follow it is dropped. The order of events therefore
 * matters.
 */
#include "platform/SdlKeyTranslation.h"

#include <cstring>

namespace {

bool isKeypadWithNumLockMeaning(SDL_Scancode scancode) {
    // SDL numbers the keypad digits 1 to 9 and then 0, so this range holds all ten.
    return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) ||
           scancode == SDL_SCANCODE_KP_PERIOD;
}

bool isKeypadOperator(SDL_Scancode scancode) {
    return scancode == SDL_SCANCODE_KP_DIVIDE || scancode == SDL_SCANCODE_KP_MULTIPLY ||
           scancode == SDL_SCANCODE_KP_MINUS || scancode == SDL_SCANCODE_KP_PLUS;
}

// A key whose press is followed by a text event: character keys of the
// layout, the keypad's operators, and its digits and point with Num Lock on.
bool typesText(const SDL_Keysym& keysym) {
    if (isKeypadWithNumLockMeaning(keysym.scancode)) return (keysym.mod & KMOD_NUM) != 0;
    if (isKeypadOperator(keysym.scancode)) return true;
    const SDL_Keycode sym = keysym.sym;
    // Keycodes with the mask bit stand for keys without a character. Those below 0x20 are control
    // codes such as Return and Tab; like Delete, they must not wait for text.
    return (sym & SDLK_SCANCODE_MASK) == 0 && sym >= 0x20 && sym != SDLK_DELETE;
}

// The character a Ctrl or Alt combination stands for, from the keycode: the
// key's own ASCII character, letters in upper case with Shift; 0 when the
// key has none.
uint16_t combinationCharacter(const SDL_Keysym& keysym) {
    const SDL_Keycode sym = keysym.sym;
    if (isKeypadWithNumLockMeaning(keysym.scancode) || isKeypadOperator(keysym.scancode)) {
        static const char keypad[] = "1234567890.";
        if (isKeypadOperator(keysym.scancode)) {
            switch (keysym.scancode) {
            case SDL_SCANCODE_KP_DIVIDE: return '/';
            case SDL_SCANCODE_KP_MULTIPLY: return '*';
            case SDL_SCANCODE_KP_MINUS: return '-';
            default: return '+';
            }
        }
        // Without Num Lock these keys move the cursor and have no character.
        if (!(keysym.mod & KMOD_NUM)) return 0;
        // The index is the distance from keypad 1: keypad 5 gives 4 and so '5', keypad 0 gives 9
        // and so '0'.
        const int index = keysym.scancode == SDL_SCANCODE_KP_PERIOD
                              ? 10
                              : keysym.scancode - SDL_SCANCODE_KP_1;
        return static_cast<uint8_t>(keypad[index]);
    }
    if ((sym & SDLK_SCANCODE_MASK) || sym < 0x20 || sym > 0x7E) return 0;
    // The keycode names the unshifted letter, so Shift is applied here; only letters change, and
    // Ctrl+Shift+1 still gives '1' where the keycode is '1'.
    if (sym >= 'a' && sym <= 'z' && (keysym.mod & KMOD_SHIFT)) return static_cast<uint16_t>(sym - 'a' + 'A');
    return static_cast<uint16_t>(sym);
}

// The character that the window system gives with a key that types no text.
uint16_t controlCharacter(uint16_t virtualKey) {
    switch (virtualKey) {
    case VK_ESC: return 27;
    case VK_TAB: return 9;
    case VK_BACKSPACE: return 8;
    case VK_NEWLINE:
    case VK_ENTER: return 13;
    default: return 0;
    }
}

// Right Alt counts as AltGr only while neither left Alt nor Ctrl is held; KMOD_MODE counts
// regardless. keyDown relies on this to let right Alt alone type text instead of forming a
// combination.
bool altGraph(const SDL_Keysym& keysym) {
    return (keysym.mod & KMOD_MODE) != 0 ||
           ((keysym.mod & KMOD_RALT) && !(keysym.mod & (KMOD_LALT | KMOD_CTRL)));
}

uint16_t modifierFlags(Uint16 mod) {
    uint16_t flags = 0;
    if (mod & KMOD_SHIFT) flags |= KC_SHIFT;
    if (mod & KMOD_CTRL) flags |= KC_CTRL;
    if (mod & KMOD_ALT) flags |= KC_ALT;
    return flags;
}

SdlCharMessage keyMessage(const SDL_KeyboardEvent& key) {
    SdlCharMessage message;
    message.scanCode = pcScanCode(key.keysym.scancode);
    message.virtualKey = virtualKeyOf(key.keysym.scancode, key.keysym.sym, (key.keysym.mod & KMOD_SHIFT) != 0);
    message.flags = modifierFlags(key.keysym.mod);
    // A code of 0 means the key has none, so the flag that declares it valid stays off.
    if (message.scanCode) message.flags |= KC_SCANCODE;
    if (message.virtualKey) message.flags |= KC_VIRTUALKEY;
    if (key.repeat) message.flags |= KC_PREVDOWN;
    return message;
}

} // namespace

uint8_t pcScanCode(SDL_Scancode scancode) {
    // Letters in the order of SDL's scancodes (A..Z) and the rest of the main
    // block from Return on; the gray keys carry the codes of the enhanced
    // keyboard as the window system reports them.
    static const uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    static const uint8_t mainBlock[] = {
        28, 1,  14, 15, 57, 12, 13, 26, 27, 43, 43, 39, 40, 41, 51, 52, 53, // Return .. Slash
        58,                                                                 // Caps Lock
        59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88,                     // F1 .. F12
        0x5D, 70, 0x5F,                                                     // Print, Scroll, Pause
        0x68, 0x60, 0x62, 0x69, 0x65, 0x67, 0x64, 0x63, 0x66, 0x61,         // Insert .. Up
        69, 0x5C, 55, 74, 78, 0x5A,                                         // Num Lock .. keypad Enter
        79, 80, 81, 75, 76, 77, 71, 72, 73, 82, 83,                         // keypad 1 .. point
        86,                                                                 // the extra key by Shift
    };
    // The table is indexed by the distance from Return, so a missing or extra entry stops the
    // build; two swapped entries would not.
    static_assert(sizeof mainBlock == SDL_SCANCODE_NONUSBACKSLASH - SDL_SCANCODE_RETURN + 1);
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return letters[scancode - SDL_SCANCODE_A];
    // SDL puts 0 after 9, so the 1 key gives 2 and the 0 key gives 11.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return static_cast<uint8_t>(2 + scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_RETURN && scancode <= SDL_SCANCODE_NONUSBACKSLASH)
        return mainBlock[scancode - SDL_SCANCODE_RETURN];
    switch (scancode) {
    case SDL_SCANCODE_LCTRL: return 29;
    case SDL_SCANCODE_LSHIFT: return 42;
    case SDL_SCANCODE_LALT: return 56;
    case SDL_SCANCODE_RCTRL: return 0x5B;
    case SDL_SCANCODE_RSHIFT: return 54;
    case SDL_SCANCODE_RALT: return 0x5E;
    default: return 0;
    }
}

uint16_t virtualKeyOf(SDL_Scancode scancode, SDL_Keycode sym, bool shift) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return static_cast<uint16_t>(VK_F1 + scancode - SDL_SCANCODE_F1);
    // SDL numbers F13 to F24 apart from F1 to F12, so the count resumes at VK_F12 + 1.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return static_cast<uint16_t>(VK_F12 + 1 + scancode - SDL_SCANCODE_F13);
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return VK_ESC;
    case SDL_SCANCODE_TAB: return shift ? VK_BACKTAB : VK_TAB;
    case SDL_SCANCODE_BACKSPACE: return VK_BACKSPACE;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2: return VK_NEWLINE;
    case SDL_SCANCODE_KP_ENTER: return VK_ENTER;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    // Keypad digits keep their cursor meaning here even with Num Lock on; the character in the
    // message then tells the digit.
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0: return VK_INSERT;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_PERIOD: return VK_DELETE;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7: return VK_HOME;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1: return VK_END;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9: return VK_PAGEUP;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3: return VK_PAGEDOWN;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4: return VK_LEFT;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6: return VK_RIGHT;
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: return VK_UP;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2: return VK_DOWN;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CTRL;
    case SDL_SCANCODE_LALT: return VK_ALT;
    // Right Alt is AltGr only when the layout gives it the mode keycode; the check after the
    // switch catches that keycode on other keys.
    case SDL_SCANCODE_RALT: return sym == SDLK_MODE ? VK_ALTGRAF : VK_ALT;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPSLOCK;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCRLLOCK;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_PRINTSCREEN: return VK_PRINTSCRN;
    case SDL_SCANCODE_SYSREQ: return VK_SYSRQ;
    default: break;
    }
    if (sym == SDLK_MODE) return VK_ALTGRAF;
    return 0;
}

void SdlKeyTranslator::translate(const SDL_Event& event, std::vector<SdlCharMessage>& out) {
    switch (event.type) {
    case SDL_KEYDOWN: keyDown(event.key, out); break;
    case SDL_KEYUP: keyUp(event.key, out); break;
    case SDL_TEXTINPUT: text(event.text.text, out); break;
    default: break;
    }
}

// Sends a held press whose text has not come, without KC_CHAR. Both key handlers call it first, so
// messages keep the order of the keys.
void SdlKeyTranslator::flush(std::vector<SdlCharMessage>& out) {
    if (pendingKey) out.push_back(pending);
    pendingKey = false;
    pendingAltGraph = false;
}

void SdlKeyTranslator::keyDown(const SDL_KeyboardEvent& key, std::vector<SdlCharMessage>& out) {
    flush(out);
    // A combination may have typed no text; its leftover mark must not drop the text of this key.
    swallowText = false;
    SdlCharMessage message = keyMessage(key);
    const SDL_Keysym& keysym = key.keysym;
    const bool combination = (keysym.mod & (KMOD_CTRL | KMOD_LALT)) ||
                             ((keysym.mod & KMOD_RALT) && !altGraph(keysym));

    // Ctrl+F goes out at once with 'f', or 'F' with Shift. A combination without an ASCII
    // character, such as Ctrl with a typed umlaut, falls through and waits for text.
    if (typesText(keysym) || (combination && combinationCharacter(keysym))) {
        if (combination) {
            const uint16_t character = combinationCharacter(keysym);
            if (character) {
                message.flags |= KC_CHAR;
                message.character = character;
                out.push_back(message);
                swallowText = true; // some systems type text with Alt all the same
                return;
            }
        }
        pending = message;
        pendingKey = true;
        // Remembered now because the text event carries no modifiers.
        pendingAltGraph = altGraph(keysym);
        return;
    }
    // Esc, Tab, Backspace and the Enter keys are not held for text, so their character is added
    // here: Esc goes out with 27.
    const uint16_t character = controlCharacter(message.virtualKey);
    if (character) {
        message.flags |= KC_CHAR;
        message.character = character;
    }
    out.push_back(message);
}

void SdlKeyTranslator::keyUp(const SDL_KeyboardEvent& key, std::vector<SdlCharMessage>& out) {
    flush(out);
    SdlCharMessage message = keyMessage(key);
    message.flags |= KC_KEYUP | KC_PREVDOWN;
    out.push_back(message);
}

void SdlKeyTranslator::text(const char* utf8, std::vector<SdlCharMessage>& out) {
    const size_t length = strnlen(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    if (swallowText) {
        swallowText = false;
        pendingKey = false;
        return;
    }
    // Each UTF-8 byte becomes a message, and only the first carries the key: bytes C3 A9 give the
    // held key with 0xC3, then 0xA9 alone.
    for (size_t i = 0; i < length; ++i) {
        SdlCharMessage message;
        if (i == 0 && pendingKey) {
            message = pending;
            // AltGr served to choose the character, so the Alt flag is removed; otherwise the
            // typed text would look like an Alt combination.
            if (pendingAltGraph) message.flags &= static_cast<uint16_t>(~KC_ALT);
        }
        message.flags |= KC_CHAR;
        message.character = static_cast<uint8_t>(utf8[i]);
        out.push_back(message);
    }
    // An empty text event leaves the press held for the next text or flush.
    if (length > 0) {
        pendingKey = false;
        pendingAltGraph = false;
    }
}

IEvent charEventOf(const SdlCharMessage& message, IWindow* window) {
    // The scan code sits in the high byte above the repeat count: count 1 and scan code 30 give
    // 0x1E01.
    const uint16_t countAndScan = static_cast<uint16_t>(message.repeat | (message.scanCode << 8));
    return IEvent(window, WM_CHAR, IEventParameter(message.flags, countAndScan),
                  IEventParameter(message.character, message.virtualKey));
}
