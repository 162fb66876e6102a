#include "platform/SdlKeyTranslation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace CharFlag;
namespace VK = VirtualKey;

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
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SdlCharMessage msg(uint16_t flags, uint8_t scan, uint16_t character, uint16_t vk) {
    SdlCharMessage m;
    m.flags = flags;
    m.scanCode = scan;
    m.character = character;
    m.virtualKey = vk;
    return m;
}

std::vector<SdlCharMessage> run(const std::vector<SDL_Event>& events) {
    SdlKeyTranslator translator;
    std::vector<SdlCharMessage> out;
    for (const SDL_Event& e : events) translator.translate(e, out);
    translator.flush(out);
    return out;
}

std::string describe(const std::vector<SdlCharMessage>& messages) {
    std::string text;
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
    std::vector<SdlCharMessage> expected;
};

} // namespace

TEST(SdlKeyTranslation, KeyPressesBecomeCharacterMessages) {
    const Case cases[] = {
        {"a letter merges with its text",
         {down(SDL_SCANCODE_A, 'a'), text("a")},
         {msg(CHAR | SCANCODE, 30, 'a', 0)}},
        {"Shift types the upper case letter",
         {down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), text("A")},
         {msg(CHAR | SCANCODE | SHIFT, 30, 'A', 0)}},
        {"Space carries its virtual key and its character",
         {down(SDL_SCANCODE_SPACE, ' '), text(" ")},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 57, 32, VK::SPACE)}},
        {"Escape types no text but carries 27",
         {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 1, 27, VK::ESC)}},
        {"main Enter is Newline",
         {down(SDL_SCANCODE_RETURN, SDLK_RETURN)},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 28, 13, VK::NEWLINE)}},
        {"keypad Enter is Enter",
         {down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 0x5A, 13, VK::ENTER)}},
        {"Ctrl with main Enter keeps the Ctrl flag",
         {down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL)},
         {msg(CHAR | SCANCODE | VIRTUALKEY | CTRL, 28, 13, VK::NEWLINE)}},
        {"Tab and Shift+Tab",
         {down(SDL_SCANCODE_TAB, SDLK_TAB), down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT)},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 15, 9, VK::TAB),
          msg(SCANCODE | VIRTUALKEY | SHIFT, 15, 0, VK::BACKTAB)}},
        {"Backspace",
         {down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 14, 8, VK::BACKSPACE)}},
        {"cursor block keys have virtual keys only",
         {down(SDL_SCANCODE_HOME, SDLK_HOME), down(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL),
          down(SDL_SCANCODE_DELETE, SDLK_DELETE), down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)},
         {msg(SCANCODE | VIRTUALKEY, 0x60, 0, VK::HOME),
          msg(SCANCODE | VIRTUALKEY | CTRL, 0x63, 0, VK::LEFT),
          msg(SCANCODE | VIRTUALKEY, 0x69, 0, VK::DELETE),
          msg(SCANCODE | VIRTUALKEY, 0x67, 0, VK::PAGEDOWN)}},
        {"F1 is the help key's virtual key, F10 and F12 their own",
         {down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_F10, SDLK_F10), down(SDL_SCANCODE_F12, SDLK_F12)},
         {msg(SCANCODE | VIRTUALKEY, 59, 0, VK::F1), msg(SCANCODE | VIRTUALKEY, 68, 0, VK::F10),
          msg(SCANCODE | VIRTUALKEY, 88, 0, VK::F12)}},
        {"Shift+F6 keeps the virtual key of F6",
         {down(SDL_SCANCODE_F6, SDLK_F6, KMOD_LSHIFT)},
         {msg(SCANCODE | VIRTUALKEY | SHIFT, 64, 0, VK::F1 + 5)}},
        {"Alt alone",
         {down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT)},
         {msg(SCANCODE | VIRTUALKEY | ALT, 56, 0, VK::ALT)}},
        {"keypad 7 with Num Lock types its digit with the Home key",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), text("7")},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 71, '7', VK::HOME)}},
        {"keypad 7 without Num Lock is Home",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7)},
         {msg(SCANCODE | VIRTUALKEY, 71, 0, VK::HOME)}},
        {"keypad point with Num Lock",
         {down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), text(".")},
         {msg(CHAR | SCANCODE | VIRTUALKEY, 83, '.', VK::DELETE)}},
        {"keypad plus types its character whatever Num Lock is",
         {down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), text("+")},
         {msg(CHAR | SCANCODE, 78, '+', 0)}},
        {"Ctrl+F takes its character from the keycode",
         {down(SDL_SCANCODE_F, 'f', KMOD_LCTRL)},
         {msg(CHAR | SCANCODE | CTRL, 33, 'f', 0)}},
        {"Ctrl+Shift+F gives the upper case letter",
         {down(SDL_SCANCODE_F, 'f', KMOD_LCTRL | KMOD_LSHIFT)},
         {msg(CHAR | SCANCODE | CTRL | SHIFT, 33, 'F', 0)}},
        {"Alt+X typing text all the same is delivered once",
         {down(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x")},
         {msg(CHAR | SCANCODE | ALT, 45, 'x', 0)}},
        {"AltGr types the layout's character without the Alt flag",
         {down(SDL_SCANCODE_Q, 'q', KMOD_RALT | KMOD_MODE), text("@")},
         {msg(CHAR | SCANCODE, 16, '@', 0)}},
        {"a character outside ASCII gives one message per UTF-8 byte",
         {down(SDL_SCANCODE_APOSTROPHE, 0xE4), text("\xC3\xA4")},
         {msg(CHAR | SCANCODE, 40, 0xC3, 0), msg(CHAR, 0, 0xA4, 0)}},
        {"text without a key (an input method) gives bare characters",
         {text("\xE2\x82\xAC")},
         {msg(CHAR, 0, 0xE2, 0), msg(CHAR, 0, 0x82, 0), msg(CHAR, 0, 0xAC, 0)}},
        {"a dead key whose text never comes is handed on without a character",
         {down(SDL_SCANCODE_GRAVE, '`'), down(SDL_SCANCODE_E, 'e'), text("\xC3\xA8")},
         {msg(SCANCODE, 41, 0, 0), msg(CHAR | SCANCODE, 18, 0xC3, 0), msg(CHAR, 0, 0xA8, 0)}},
        {"a release goes out as a key-up message",
         {down(SDL_SCANCODE_B, 'b'), text("b"), up(SDL_SCANCODE_B, 'b')},
         {msg(CHAR | SCANCODE, 48, 'b', 0), msg(SCANCODE | KEYUP | PREVDOWN, 48, 0, 0)}},
        {"a key held down repeats with the previous-down flag",
         {down(SDL_SCANCODE_DOWN, SDLK_DOWN), down(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, true)},
         {msg(SCANCODE | VIRTUALKEY, 0x66, 0, VK::DOWN),
          msg(SCANCODE | VIRTUALKEY | PREVDOWN, 0x66, 0, VK::DOWN)}},
    };
    for (const Case& c : cases) {
        const std::vector<SdlCharMessage> got = run(c.events);
        EXPECT_EQ(got, c.expected) << c.name << "\n  got      " << describe(got) << "\n  expected "
                                   << describe(c.expected);
    }
}

TEST(SdlKeyTranslation, AKeyWaitsForItsTextUntilFlushed) {
    SdlKeyTranslator translator;
    std::vector<SdlCharMessage> out;
    translator.translate(down(SDL_SCANCODE_Z, 'z'), out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(translator.holdsKey());
    translator.translate(text("z"), out);
    EXPECT_FALSE(translator.holdsKey());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].character, 'z');
    // A swallowed Ctrl text does not eat the next key's text.
    out.clear();
    translator.translate(down(SDL_SCANCODE_C, 'c', KMOD_LCTRL), out);
    translator.translate(down(SDL_SCANCODE_D, 'd'), out);
    translator.translate(text("d"), out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].character, 'd');
}
