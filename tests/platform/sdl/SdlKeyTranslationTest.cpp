/*
 * Feeds hand-built SDL keyboard and text events to SdlKeyTranslator and compares what it appends
 * to an output vector with the expected strokes and texts. SDL reports a typed character as two
 * events, a key press and then its text, and the translator has to turn the pair into one input.
 * It therefore carries state from one call to the next, which makes the order of events part of
 * each test. No window or SDL initialisation is involved, since the events go straight to
 * translate.
 */
#include "platform/sdl/SdlKeyTranslation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Key = KeyStroke::Key;

// The modifiers are passed in by the caller because nothing here tracks held keys: a Shift+Tab
// case has to give KMOD_LSHIFT itself, without a Shift press before it. The braces zero the whole
// event, so fields not set below, such as the window id, are 0.
SDL_Event down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event up(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event event = down(scancode, sym, mod);
    // SDL_Event is a union whose first member is the type, so both names reach the same field; it
    // has to replace the SDL_KEYDOWN that down() put there.
    event.type = event.key.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return event;
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copying one byte less than the array holds keeps the last zero of the cleared event as
    // terminator. A longer string would be cut at that byte, even in the middle of a UTF-8
    // character.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// Expected strokes, written as the key, its character and the flags that
// matter: "s" Shift, "c" Ctrl, "a" Alt, "n" Num Lock, "r" release, "p"
// repeat.
SdlKeyInput stroke(Key key, uint8_t character = 0, const char* flags = "") {
    SdlKeyInput input;
    input.stroke.key = key;
    input.stroke.character = character;
    // strchr gives a pointer or null, which becomes true or false, so the order of the letters
    // does not matter: "sc" and "cs" set the same two flags, and the default "" clears all six.
    input.stroke.shift = std::strchr(flags, 's');
    input.stroke.ctrl = std::strchr(flags, 'c');
    input.stroke.alt = std::strchr(flags, 'a');
    input.stroke.numLock = std::strchr(flags, 'n');
    input.stroke.release = std::strchr(flags, 'r');
    input.stroke.repeat = std::strchr(flags, 'p');
    return input;
}

SdlKeyInput typed(const char* utf8) {
    SdlKeyInput input;
    input.isText = true;
    input.text = utf8;
    return input;
}

// The isText flag decides which half of the input counts: for text the stroke is ignored, and for
// a stroke the text is. Leftover values in the unused half cannot fail a case.
bool same(const SdlKeyInput& a, const SdlKeyInput& b) {
    if (a.isText != b.isText) return false;
    if (a.isText) return a.text == b.text;
    const KeyStroke &x = a.stroke, &y = b.stroke;
    return x.key == y.key && x.character == y.character && x.shift == y.shift && x.ctrl == y.ctrl &&
           x.alt == y.alt && x.numLock == y.numLock && x.release == y.release && x.repeat == y.repeat;
}

// Used for failure messages only. Text shows up as its length in bytes, so "\xC3\xA4" prints as 2
// bytes and raw UTF-8 stays out of the log; a key prints as its enum number followed by the flag
// letters that stroke() takes.
std::string describe(const std::vector<SdlKeyInput>& inputs) {
    std::string out;
    for (const SdlKeyInput& i : inputs) {
        if (i.isText) {
            out += "{text " + std::to_string(i.text.size()) + " bytes} ";
            continue;
        }
        const KeyStroke& s = i.stroke;
        out += "{key " + std::to_string(int(s.key)) + " char " + std::to_string(s.character) + " " +
               (s.shift ? "s" : "") + (s.ctrl ? "c" : "") + (s.alt ? "a" : "") + (s.numLock ? "n" : "") +
               (s.release ? "r" : "") + (s.repeat ? "p" : "") + "} ";
    }
    return out;
}

// One row of the table below: the events go in from first to last, and the expected inputs have to
// come out in the same order. An empty expected list means the events must produce nothing.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<SdlKeyInput> expected;
};

} // namespace

TEST(SdlKeyTranslation, KeyPressesAndTextBecomeStrokes) {
    // For plain typing the text event decides the character, and the keycode serves where no text
    // can be relied on: with Ctrl or Alt held, and on releases. That is why Ctrl+F comes out from
    // the press alone, while a plain 'a' needs its text. In the dead key case the grave press
    // waits, the E press takes its place, and the two-byte text then goes on as text, so neither
    // press yields a stroke. Keys such as Space or keypad 7 go out on the press, and the text that
    // follows must add nothing.
    const Case cases[] = {
        {"a letter merges with its text", {down(SDL_SCANCODE_A, 'a'), text("a")}, {stroke(Key::character, 'a')}},
        {"Shift types the upper case letter",
         {down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), text("A")},
         {stroke(Key::character, 'A', "s")}},
        {"the layout's character, not the keycode's",
         {down(SDL_SCANCODE_Y, 'z'), text("z")},
         {stroke(Key::character, 'z')}},
        {"Space goes on at once and its text is dropped",
         {down(SDL_SCANCODE_SPACE, ' '), text(" ")},
         {stroke(Key::space)}},
        {"Escape, Tab, Backspace, main Enter and keypad Enter",
         {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT),
          down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RCTRL),
          down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LCTRL)},
         {stroke(Key::escape), stroke(Key::tab, 0, "s"), stroke(Key::backspace), stroke(Key::enter, 0, "c"),
          stroke(Key::keypadEnter, 0, "c")}},
        {"cursor block keys",
         {down(SDL_SCANCODE_HOME, SDLK_HOME), down(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL),
          down(SDL_SCANCODE_DELETE, SDLK_DELETE), down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)},
         {stroke(Key::home), stroke(Key::left, 0, "c"), stroke(Key::del), stroke(Key::pageDown)}},
        {"F1 (the help key), F10, Shift+F6, F12",
         {down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_F10, SDLK_F10),
          down(SDL_SCANCODE_F6, SDLK_F6, KMOD_RSHIFT), down(SDL_SCANCODE_F12, SDLK_F12)},
         {stroke(Key::f1), stroke(Key::f10), stroke(Key::f6, 0, "s"), stroke(Key::f12)}},
        {"Alt alone, and AltGr",
         {down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), down(SDL_SCANCODE_RALT, SDLK_MODE, KMOD_MODE)},
         {stroke(Key::alt, 0, "a"), stroke(Key::altGr)}},
        {"keypad 7 with Num Lock goes on as the keypad key; its digit text is dropped",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), text("7")},
         {stroke(Key::keypad7, 0, "n")}},
        {"keypad 7 without Num Lock",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7)},
         {stroke(Key::keypad7)}},
        {"keypad 0, point and plus",
         {down(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM), text("0"),
          down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), text("."),
          down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), text("+")},
         {stroke(Key::keypad0, 0, "n"), stroke(Key::keypadPoint, 0, "n"), stroke(Key::keypadPlus)}},
        {"Ctrl+F takes its character from the keycode",
         {down(SDL_SCANCODE_F, 'f', KMOD_LCTRL)},
         {stroke(Key::character, 'f', "c")}},
        {"Ctrl+Shift+F gives the upper case letter",
         {down(SDL_SCANCODE_F, 'f', KMOD_LCTRL | KMOD_LSHIFT)},
         {stroke(Key::character, 'F', "sc")}},
        {"Alt+X typing text all the same arrives once",
         {down(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x")},
         {stroke(Key::character, 'x', "a")}},
        {"AltGr types the layout's character without Alt",
         {down(SDL_SCANCODE_Q, 'q', KMOD_RALT | KMOD_MODE), text("@")},
         {stroke(Key::character, '@')}},
        {"a character outside ASCII goes on as text",
         {down(SDL_SCANCODE_APOSTROPHE, 0xE4), text("\xC3\xA4")},
         {typed("\xC3\xA4")}},
        {"text without a key (an input method) goes on as text",
         {text("\xE2\x82\xAC")},
         {typed("\xE2\x82\xAC")}},
        {"a dead key's press is dropped; the composed text arrives",
         {down(SDL_SCANCODE_GRAVE, '`'), down(SDL_SCANCODE_E, 'e'), text("\xC3\xA8")},
         {typed("\xC3\xA8")}},
        {"releases go on as releases",
         {down(SDL_SCANCODE_B, 'b'), text("b"), up(SDL_SCANCODE_B, 'b'), up(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)},
         {stroke(Key::character, 'b'), stroke(Key::character, 'b', "r"), stroke(Key::shift, 0, "r")}},
        {"the release of a key outside ASCII is dropped",
         {up(SDL_SCANCODE_APOSTROPHE, 0xE4)},
         {}},
        {"a key held down repeats",
         {down(SDL_SCANCODE_DOWN, SDLK_DOWN), down(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, true)},
         {stroke(Key::down), stroke(Key::down, 0, "p")}},
        {"keys the layer has no name for give nothing",
         {down(SDL_SCANCODE_F13, SDLK_F13), down(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY)},
         {}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, so a key still waiting at the end of one row cannot pair
        // with the first text of the next.
        SdlKeyTranslator translator;
        std::vector<SdlKeyInput> got;
        for (const SDL_Event& e : c.events) translator.translate(e, got);
        // Flushing comes after the last event and is handed no output vector: a press still
        // waiting for text ends here without becoming a stroke.
        translator.flush();
        bool equal = got.size() == c.expected.size();
        // Sizes are compared first and the loop stops at the first difference, so neither vector
        // is indexed past its end when one is shorter.
        for (size_t i = 0; equal && i < got.size(); ++i) equal = same(got[i], c.expected[i]);
        EXPECT_TRUE(equal) << c.name << "\n  got      " << describe(got) << "\n  expected "
                           << describe(c.expected);
    }
}

// Follows one translator through several keys, looking at the state between calls that the table
// above cannot see.
TEST(SdlKeyTranslation, AKeyWaitsForItsTextAndADroppedTextDoesNotEatTheNext) {
    SdlKeyTranslator translator;
    std::vector<SdlKeyInput> out;
    translator.translate(down(SDL_SCANCODE_Z, 'z'), out);
    EXPECT_TRUE(out.empty());
    // An empty output alone could also mean the press was thrown away; holdsKey tells waiting
    // apart from dropped.
    EXPECT_TRUE(translator.holdsKey());
    translator.translate(text("z"), out);
    EXPECT_FALSE(translator.holdsKey());
    ASSERT_EQ(out.size(), 1u);

    // Ctrl+C types no text here; the next key's text is still its own.
    out.clear();
    translator.translate(down(SDL_SCANCODE_C, 'c', KMOD_LCTRL), out);
    // The Ctrl+C stroke is already out, yet its text could still follow and would have to be
    // swallowed, as with Alt+X above. The press of D has to end that expectation, or "d" would be
    // lost and D would never complete. The result is two strokes, Ctrl+C at index 0 and 'd' at
    // index 1.
    translator.translate(down(SDL_SCANCODE_D, 'd'), out);
    translator.translate(text("d"), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].stroke.character, 'd');
    // A held key without text is dropped by the flush and does not merge
    // with later text.
    out.clear();
    translator.translate(down(SDL_SCANCODE_GRAVE, '`'), out);
    translator.flush();
    // With the grave key gone, "x" has no press to join. It comes out as text although it is plain
    // ASCII, where a press still held would have made it a character stroke.
    translator.translate(text("x"), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].isText);
}
