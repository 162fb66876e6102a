/*
 * Feeds hand-made SDL key and text events to SdlKeyTranslator and compares the messages that come
 * out. The translator can hold a key press back until its text arrives, another key comes or flush
 * is called, so that a key and its text become one message. The table test sends each case through
 * run and prints both lists with describe when they differ. Two further tests look at the holding
 * itself and at how a message is packed into a character event.
 */
#include "platform/SdlKeyTranslation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {


// The modifiers travel inside the event, so a case can have Shift or Num Lock in effect without a
// separate press of that key.
SDL_Event down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event up(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event event = down(scancode, sym, mod);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return event;
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event was zeroed and the last byte is never written, so the text stays terminated even
    // if it is cut.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SdlCharMessage msg(uint16_t flags, uint8_t scan, uint16_t character, uint16_t vk) {
    // The repeat count is no parameter and keeps the type's default; a test that needs another
    // value sets it afterwards.
    SdlCharMessage m;
    m.flags = flags;
    m.scanCode = scan;
    m.character = character;
    m.virtualKey = vk;
    return m;
}

std::vector<SdlCharMessage> run(const std::vector<SDL_Event>& events) {
    // A new translator per call keeps a key held in one case from reaching the next.
    SdlKeyTranslator translator;
    std::vector<SdlCharMessage> out;
    for (const SDL_Event& e : events) translator.translate(e, out);
    // Without this, a key still waiting for its text after the last event would be missing from
    // the result.
    translator.flush(out);
    return out;
}

std::string describe(const std::vector<SdlCharMessage>& messages) {
    std::string text;
    // Even if all five numbers took their full 32-bit width, a line would need 74 characters and
    // the terminator, so 96 is enough.
    char line[96];
    for (const SdlCharMessage& m : messages) {
        std::snprintf(line, sizeof line, "{flags %04X rep %u scan %02X char %u vk %02X} ", m.flags,
                      m.repeat, m.scanCode, m.character, m.virtualKey);
        text += line;
    }
    return text;
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // Compared as a whole list, so a missing, extra or misplaced message fails the case.
    std::vector<SdlCharMessage> expected;
};

} // namespace

// A text key takes its scan code and flags from the press and its character from the text event
// that follows. The Ctrl cases bring no text, so the character comes from the keycode: f with Ctrl
// alone, F with Shift as well. Escape and Enter carry the fixed codes 27 and 13, while cursor keys
// have no character and therefore no KC_CHAR.
TEST(SdlKeyTranslation, KeyPressesBecomeCharacterMessages) {
    // Each message carries one byte of UTF-8, so the text C3 A4 gives two: the first has the key's
    // scan code 40, the second is a bare KC_CHAR with scan code 0. On the keypad, Num Lock decides
    // whether 7 carries a character, but VK_HOME is there either way. In the dead key case the
    // press of E pushes out the held scan code 41 without a character, and C3 A8 then goes with E.
    const Case cases[] = {
        {"a letter merges with its text",
         {down(SDL_SCANCODE_A, 'a'), text("a")},
         {msg(KC_CHAR | KC_SCANCODE, 30, 'a', 0)}},
        {"Shift types the upper case letter",
         {down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), text("A")},
         {msg(KC_CHAR | KC_SCANCODE | KC_SHIFT, 30, 'A', 0)}},
        {"Space carries its virtual key and its character",
         {down(SDL_SCANCODE_SPACE, ' '), text(" ")},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 57, 32, VK_SPACE)}},
        {"Escape types no text but carries 27",
         {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 1, 27, VK_ESC)}},
        {"main Enter is Newline",
         {down(SDL_SCANCODE_RETURN, SDLK_RETURN)},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 28, 13, VK_NEWLINE)}},
        {"keypad Enter is Enter",
         {down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 0x5A, 13, VK_ENTER)}},
        {"Ctrl with main Enter keeps the Ctrl flag",
         {down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL)},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY | KC_CTRL, 28, 13, VK_NEWLINE)}},
        {"Tab and Shift+Tab",
         {down(SDL_SCANCODE_TAB, SDLK_TAB), down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT)},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 15, 9, VK_TAB),
          msg(KC_SCANCODE | KC_VIRTUALKEY | KC_SHIFT, 15, 0, VK_BACKTAB)}},
        {"Backspace",
         {down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 14, 8, VK_BACKSPACE)}},
        {"cursor block keys have virtual keys only",
         {down(SDL_SCANCODE_HOME, SDLK_HOME), down(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL),
          down(SDL_SCANCODE_DELETE, SDLK_DELETE), down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)},
         {msg(KC_SCANCODE | KC_VIRTUALKEY, 0x60, 0, VK_HOME),
          msg(KC_SCANCODE | KC_VIRTUALKEY | KC_CTRL, 0x63, 0, VK_LEFT),
          msg(KC_SCANCODE | KC_VIRTUALKEY, 0x69, 0, VK_DELETE),
          msg(KC_SCANCODE | KC_VIRTUALKEY, 0x67, 0, VK_PAGEDOWN)}},
        {"F1 is the help key's virtual key, F10 and F12 their own",
         {down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_F10, SDLK_F10), down(SDL_SCANCODE_F12, SDLK_F12)},
         {msg(KC_SCANCODE | KC_VIRTUALKEY, 59, 0, VK_F1), msg(KC_SCANCODE | KC_VIRTUALKEY, 68, 0, VK_F10),
          msg(KC_SCANCODE | KC_VIRTUALKEY, 88, 0, VK_F12)}},
        {"Shift+F6 keeps the virtual key of F6",
         {down(SDL_SCANCODE_F6, SDLK_F6, KMOD_LSHIFT)},
         {msg(KC_SCANCODE | KC_VIRTUALKEY | KC_SHIFT, 64, 0, VK_F6)}},
        {"Alt alone",
         {down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT)},
         {msg(KC_SCANCODE | KC_VIRTUALKEY | KC_ALT, 56, 0, VK_ALT)}},
        {"keypad 7 with Num Lock types its digit with the Home key",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), text("7")},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 71, '7', VK_HOME)}},
        {"keypad 7 without Num Lock is Home",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7)},
         {msg(KC_SCANCODE | KC_VIRTUALKEY, 71, 0, VK_HOME)}},
        {"keypad point with Num Lock",
         {down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), text(".")},
         {msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY, 83, '.', VK_DELETE)}},
        {"keypad plus types its character whatever Num Lock is",
         {down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), text("+")},
         {msg(KC_CHAR | KC_SCANCODE, 78, '+', 0)}},
        {"Ctrl+F takes its character from the keycode",
         {down(SDL_SCANCODE_F, 'f', KMOD_LCTRL)},
         {msg(KC_CHAR | KC_SCANCODE | KC_CTRL, 33, 'f', 0)}},
        {"Ctrl+Shift+F gives the upper case letter",
         {down(SDL_SCANCODE_F, 'f', KMOD_LCTRL | KMOD_LSHIFT)},
         {msg(KC_CHAR | KC_SCANCODE | KC_CTRL | KC_SHIFT, 33, 'F', 0)}},
        {"Alt+X typing text all the same is delivered once",
         {down(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x")},
         {msg(KC_CHAR | KC_SCANCODE | KC_ALT, 45, 'x', 0)}},
        {"AltGr types the layout's character without the Alt flag",
         {down(SDL_SCANCODE_Q, 'q', KMOD_RALT | KMOD_MODE), text("@")},
         {msg(KC_CHAR | KC_SCANCODE, 16, '@', 0)}},
        {"a character outside ASCII gives one message per UTF-8 byte",
         {down(SDL_SCANCODE_APOSTROPHE, 0xE4), text("\xC3\xA4")},
         {msg(KC_CHAR | KC_SCANCODE, 40, 0xC3, 0), msg(KC_CHAR, 0, 0xA4, 0)}},
        {"text without a key (an input method) gives bare characters",
         {text("\xE2\x82\xAC")},
         {msg(KC_CHAR, 0, 0xE2, 0), msg(KC_CHAR, 0, 0x82, 0), msg(KC_CHAR, 0, 0xAC, 0)}},
        {"a dead key whose text never comes is handed on without a character",
         {down(SDL_SCANCODE_GRAVE, '`'), down(SDL_SCANCODE_E, 'e'), text("\xC3\xA8")},
         {msg(KC_SCANCODE, 41, 0, 0), msg(KC_CHAR | KC_SCANCODE, 18, 0xC3, 0), msg(KC_CHAR, 0, 0xA8, 0)}},
        {"a release goes out as a key-up message",
         {down(SDL_SCANCODE_B, 'b'), text("b"), up(SDL_SCANCODE_B, 'b')},
         {msg(KC_CHAR | KC_SCANCODE, 48, 'b', 0), msg(KC_SCANCODE | KC_KEYUP | KC_PREVDOWN, 48, 0, 0)}},
        {"a key held down repeats with the previous-down flag",
         {down(SDL_SCANCODE_DOWN, SDLK_DOWN), down(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, true)},
         {msg(KC_SCANCODE | KC_VIRTUALKEY, 0x66, 0, VK_DOWN),
          msg(KC_SCANCODE | KC_VIRTUALKEY | KC_PREVDOWN, 0x66, 0, VK_DOWN)}},
    };
    for (const Case& c : cases) {
        const std::vector<SdlCharMessage> got = run(c.events);
        EXPECT_EQ(got, c.expected) << c.name << "\n  got      " << describe(got) << "\n  expected "
                                   << describe(c.expected);
    }
}

// One translator serves the whole test, because the state it keeps between calls is what is
// checked.
TEST(SdlKeyTranslation, AKeyWaitsForItsTextUntilFlushed) {
    SdlKeyTranslator translator;
    std::vector<SdlCharMessage> out;
    translator.translate(down(SDL_SCANCODE_Z, 'z'), out);
    // The press alone yields nothing yet, since its character is still unknown.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(translator.holdsKey());
    translator.translate(text("z"), out);
    EXPECT_FALSE(translator.holdsKey());
    // Stops the test here if the list is empty, as the next line reads its first element.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].character, 'z');
    // A swallowed Ctrl text does not eat the next key's text.
    out.clear();
    // No text event follows this press. If the translator went on waiting for one, the d below
    // could be taken for it and the D key would lose its character.
    translator.translate(down(SDL_SCANCODE_C, 'c', KMOD_LCTRL), out);
    translator.translate(down(SDL_SCANCODE_D, 'd'), out);
    translator.translate(text("d"), out);
    ASSERT_EQ(out.size(), 2u);
    // Index 0 is the Ctrl+C message; the D key comes second with its own text.
    EXPECT_EQ(out[1].character, 'd');
}

// Packs a message with charEventOf and reads it back through IKeyboardEvent. The numbers differ
// from field to field, for example scan code 71 against character 55 for '7', so two swapped
// fields would show up.
TEST(SdlKeyTranslation, MessagesBecomeCharEventsInTheWindowSystemsLayout) {
    SdlCharMessage m = msg(KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY | KC_SHIFT, 71, '7', VK_HOME);
    m.repeat = 3;
    const IKeyboardEvent event(charEventOf(m, nullptr));
    EXPECT_EQ(event.eventId(), WM_CHAR);
    EXPECT_EQ(event.flags(), KC_CHAR | KC_SCANCODE | KC_VIRTUALKEY | KC_SHIFT);
    EXPECT_EQ(event.repeatCount(), 3);
    EXPECT_EQ(event.scanCode(), 71);
    EXPECT_EQ(event.character(), '7');
    EXPECT_EQ(event.pmVirtualKey(), VK_HOME);
    EXPECT_FALSE(event.isPosted()) << "typed keys are never marked as posted";
}
