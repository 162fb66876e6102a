/*
 * Converts SDL key and text events into SdlKeyInput records, with state kept between events.
 * keyDown() sends named keys and Ctrl or Alt combinations at once, and parks other character keys
 * in pending until text() supplies the character. swallowText tells text() to drop text that the
 * stroke already covers. Both belong to the latest press, so events must be translated in the
 * order SDL delivers them.
 */
#include "platform/sdl/SdlKeyTranslation.h"

#include <cstring>

namespace {

using Key = KeyStroke::Key;

// The range test relies on keypad0 to keypad9 being consecutive in KeyStroke::Key.
bool isKeypadDigitOrPoint(Key key) {
    return (key >= Key::keypad0 && key <= Key::keypad9) || key == Key::keypadPoint;
}

bool isKeypadOperator(Key key) {
    return key == Key::keypadPlus || key == Key::keypadMinus || key == Key::keypadMultiply ||
           key == Key::keypadDivide;
}

// Right Alt counts as AltGr only while neither left Alt nor Ctrl is down; the mode modifier counts
// whatever else is held.
bool altGraph(const SDL_Keysym& keysym) {
    return (keysym.mod & KMOD_MODE) != 0 ||
           ((keysym.mod & KMOD_RALT) && !(keysym.mod & (KMOD_LALT | KMOD_CTRL)));
}

// The ASCII character of a character key's keycode, upper case with Shift
// for letters; 0 when the keycode is no printable ASCII character.
uint8_t keycodeCharacter(const SDL_Keysym& keysym) {
    const SDL_Keycode sym = keysym.sym;
    // SDL sets the mask bit in keycodes made from a scancode, such as F13, which stand for no
    // character.
    if ((sym & SDLK_SCANCODE_MASK) || sym < 0x20 || sym > 0x7E) return 0;
    // Only letters follow Shift here: 'a' becomes 'A', while Shift with '1' still gives '1'.
    if (sym >= 'a' && sym <= 'z' && (keysym.mod & KMOD_SHIFT)) return static_cast<uint8_t>(sym - 'a' + 'A');
    return static_cast<uint8_t>(sym);
}

KeyStroke strokeOf(const SDL_KeyboardEvent& key) {
    KeyStroke stroke;
    applyModifiers(stroke, key.keysym.mod);
    stroke.repeat = key.repeat != 0;
    stroke.release = key.type == SDL_KEYUP;
    return stroke;
}

} // namespace

void applyModifiers(KeyStroke& stroke, uint16_t mod) {
    stroke.shift = (mod & KMOD_SHIFT) != 0;
    stroke.ctrl = (mod & KMOD_CTRL) != 0;
    stroke.alt = (mod & KMOD_ALT) != 0;
    stroke.numLock = (mod & KMOD_NUM) != 0;
}

// Goes by scancode, the key's physical place, so named keys are found under any keyboard layout.
// The keycode matters only for AltGr and for telling character keys from unnamed ones.
std::optional<KeyStroke::Key> namedKeyOf(const SDL_Keysym& keysym, bool& unnamed) {
    unnamed = false;
    const SDL_Scancode s = keysym.scancode;
    // Needs f1 to f12 consecutive in KeyStroke::Key: F3 lies 2 after F1 and becomes f1 + 2. The
    // keypad range below needs the same of keypad1 to keypad9.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::f1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::keypad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
    case SDL_SCANCODE_ESCAPE: return Key::escape;
    case SDL_SCANCODE_TAB: return Key::tab;
    case SDL_SCANCODE_BACKSPACE: return Key::backspace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2: return Key::enter;
    case SDL_SCANCODE_KP_ENTER: return Key::keypadEnter;
    case SDL_SCANCODE_SPACE: return Key::space;
    case SDL_SCANCODE_INSERT: return Key::insert;
    case SDL_SCANCODE_DELETE: return Key::del;
    case SDL_SCANCODE_HOME: return Key::home;
    case SDL_SCANCODE_END: return Key::end;
    case SDL_SCANCODE_PAGEUP: return Key::pageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::pageDown;
    case SDL_SCANCODE_LEFT: return Key::left;
    case SDL_SCANCODE_RIGHT: return Key::right;
    case SDL_SCANCODE_UP: return Key::up;
    case SDL_SCANCODE_DOWN: return Key::down;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Key::ctrl;
    case SDL_SCANCODE_LALT: return Key::alt;
    // Right Alt is AltGr only where the layout gives it the mode keycode; otherwise it is a plain
    // Alt.
    case SDL_SCANCODE_RALT: return keysym.sym == SDLK_MODE ? Key::altGr : Key::alt;
    case SDL_SCANCODE_MODE: return Key::altGr;
    case SDL_SCANCODE_CAPSLOCK: return Key::capsLock;
    case SDL_SCANCODE_NUMLOCKCLEAR: return Key::numLock;
    case SDL_SCANCODE_SCROLLLOCK: return Key::scrollLock;
    case SDL_SCANCODE_PAUSE: return (keysym.mod & KMOD_CTRL) ? Key::breakKey : Key::pause;
    case SDL_SCANCODE_PRINTSCREEN: return (keysym.mod & KMOD_ALT) ? Key::sysRq : Key::printScreen;
    case SDL_SCANCODE_SYSREQ: return Key::sysRq;
    case SDL_SCANCODE_KP_0: return Key::keypad0;
    case SDL_SCANCODE_KP_PERIOD: return Key::keypadPoint;
    case SDL_SCANCODE_KP_PLUS: return Key::keypadPlus;
    case SDL_SCANCODE_KP_MINUS: return Key::keypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::keypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE: return Key::keypadDivide;
    default: break;
    }
    if (keysym.sym == SDLK_MODE) return Key::altGr;
    // A key that types no character of its own (F13 and up, media keys).
    const SDL_Keycode sym = keysym.sym;
    // F13 has the mask bit and is unnamed. A key whose keycode is 0xE9 (é) is not, so its press
    // waits for text.
    unnamed = (sym & SDLK_SCANCODE_MASK) != 0 || sym < 0x20 || sym == SDLK_DELETE;
    return std::nullopt;
}

void SdlKeyTranslator::translate(const SDL_Event& event, std::vector<SdlKeyInput>& out) {
    switch (event.type) {
    case SDL_KEYDOWN: keyDown(event.key, out); break;
    case SDL_KEYUP: keyUp(event.key, out); break;
    case SDL_TEXTINPUT: text(event.text.text, out); break;
    default: break;
    }
}

void SdlKeyTranslator::flush() {
    pending.reset();
    pendingAltGraph = false;
}

void SdlKeyTranslator::keyDown(const SDL_KeyboardEvent& key, std::vector<SdlKeyInput>& out) {
    // A new press ends the wait for the previous key's text, and the next line keeps an unused
    // swallow mark from eating this key's text.
    flush();
    swallowText = false;
    const SDL_Keysym& keysym = key.keysym;
    KeyStroke stroke = strokeOf(key);
    bool unnamed = false;
    if (const std::optional<Key> named = namedKeyOf(keysym, unnamed)) {
        stroke.key = *named;
        out.push_back(SdlKeyInput{false, stroke, {}});
        // Their text, when SDL sends one, is what the stroke types already.
        swallowText = *named == Key::space || isKeypadDigitOrPoint(*named) || isKeypadOperator(*named);
        return;
    }
    if (unnamed) return;
    stroke.key = Key::character;
    const bool combination = (keysym.mod & (KMOD_CTRL | KMOD_LALT)) ||
                             ((keysym.mod & KMOD_RALT) && !altGraph(keysym));
    // A combination on a key outside ASCII has no character to send here, so it falls through and
    // waits for text like an ordinary key.
    if (combination && keycodeCharacter(keysym)) {
        stroke.character = keycodeCharacter(keysym);
        out.push_back(SdlKeyInput{false, stroke, {}});
        swallowText = true; // some systems type text with Alt all the same
        return;
    }
    // Nothing goes out yet: text() fills in the character, or flush() drops the stroke.
    pending = stroke;
    pendingAltGraph = altGraph(keysym);
}

void SdlKeyTranslator::keyUp(const SDL_KeyboardEvent& key, std::vector<SdlKeyInput>& out) {
    // A release that arrives before the text also drops the held press.
    flush();
    KeyStroke stroke = strokeOf(key);
    bool unnamed = false;
    if (const std::optional<Key> named = namedKeyOf(key.keysym, unnamed)) {
        stroke.key = *named;
    } else {
        stroke.key = Key::character;
        // Unnamed keys end here too, since their keycodes yield 0; that is why unnamed is not
        // tested.
        stroke.character = keycodeCharacter(key.keysym);
        if (!stroke.character) return; // a key outside ASCII: its press went on as text
    }
    out.push_back(SdlKeyInput{false, stroke, {}});
}

void SdlKeyTranslator::text(const char* utf8, std::vector<SdlKeyInput>& out) {
    // The length is bounded by the size of SDL's event buffer.
    const size_t length = strnlen(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    if (length == 0) return;
    if (swallowText) {
        // The mark covers one text event; a further one is handled normally.
        swallowText = false;
        return;
    }
    const auto first = static_cast<uint8_t>(utf8[0]);
    // One printable ASCII byte completes the held stroke. An é arrives as the two bytes 0xC3 0xA9
    // and goes on as text, as does text that comes with no key held.
    if (pending && length == 1 && first >= 0x20 && first < 0x7F) {
        KeyStroke stroke = *pending;
        stroke.character = first;
        // An '@' typed with AltGr must not look like an Alt or Ctrl combination.
        if (pendingAltGraph) stroke.alt = stroke.ctrl = false;
        out.push_back(SdlKeyInput{false, stroke, {}});
    } else {
        out.push_back(SdlKeyInput{true, {}, std::string(utf8, length)});
    }
    // With the stroke used up, a second text event from the same press goes on as text instead of
    // repeating the key.
    flush();
}
