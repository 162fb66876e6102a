/*
 * Feeds hand-built SDL button events one by one to an SdlMouseTranslator and compares the click
 * messages it appends with a list written out by hand. The press and release helpers build the
 * input, click builds the expected output, and describe prints both lists when they differ. What a
 * release produces depends on the presses before it, so the order of events within a case matters.
 * The second test takes a finished message on to an IMouseEvent and reads back its id, position
 * and key flags.
 */
#include "platform/IKeyboardEvent.h"
#include "platform/SdlMouseTranslation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Window height passed to translate. SDL counts y from the top and the messages count from the
// bottom, so y turns into height - 1 - y: 0 gives 399, and 399 gives 0.
constexpr int height = 400;

// The event starts zeroed and its timestamp stays 0, so a case asks for a double-click through
// clicks, SDL's count of quick presses, and not through timing.
SDL_Event press(uint8_t sdlButton, int x, int y, int clicks = 1) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = sdlButton;
    event.button.state = SDL_PRESSED;
    event.button.clicks = static_cast<Uint8>(clicks);
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Built from press with clicks left at 1, even where it ends a double-click. Such a release looks
// the same as an ordinary one, so only the press before it can tell the translator to leave out
// the click.
SDL_Event release(uint8_t sdlButton, int x, int y) {
    SDL_Event event = press(sdlButton, x, y);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    return event;
}

// Takes y already counted from the bottom. The cases write these values as plain numbers, so the
// flip is checked against them and not against a second copy of the formula.
SdlClickMessage click(uint32_t eventId, int x, int yFromBottom) {
    return SdlClickMessage{eventId, x, yFromBottom};
}

std::string describe(const std::vector<SdlClickMessage>& messages) {
    std::string text;
    for (const SdlClickMessage& m : messages)
        text += "{msg " + std::to_string(m.eventId) + " " +
                std::to_string(m.x) + "," + std::to_string(m.y) + "} ";
    return text;
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<SdlClickMessage> expected;
};

} // namespace

TEST(SdlMouseTranslation, ButtonEventsBecomeTheClickSequence) {
    const Case cases[] = {
        {"left press and release in place: down, up, click; y from the bottom",
         {press(SDL_BUTTON_LEFT, 10, 0), release(SDL_BUTTON_LEFT, 12, 3)},
         {click(WM_BUTTON1DOWN, 10, 399), click(WM_BUTTON1UP, 12, 396), click(WM_BUTTON1CLICK, 12, 396)}},
        {"the bottom pixel row is y 0",
         {press(SDL_BUTTON_LEFT, 0, 399)},
         {click(WM_BUTTON1DOWN, 0, 0)}},
        {"right is the second button, middle the third",
         {press(SDL_BUTTON_RIGHT, 5, 5), release(SDL_BUTTON_RIGHT, 5, 5),
          press(SDL_BUTTON_MIDDLE, 6, 6), release(SDL_BUTTON_MIDDLE, 6, 6)},
         {click(WM_BUTTON2DOWN, 5, 394), click(WM_BUTTON2UP, 5, 394), click(WM_BUTTON2CLICK, 5, 394),
          click(WM_BUTTON3DOWN, 6, 393), click(WM_BUTTON3UP, 6, 393), click(WM_BUTTON3CLICK, 6, 393)}},
        {"a release far from its press is no click",
         {press(SDL_BUTTON_LEFT, 10, 10), release(SDL_BUTTON_LEFT, 30, 10)},
         {click(WM_BUTTON1DOWN, 10, 389), click(WM_BUTTON1UP, 30, 389)}},
        {"the second quick press is a double-click in place of its down, and its release no click",
         {press(SDL_BUTTON_LEFT, 10, 10), release(SDL_BUTTON_LEFT, 10, 10),
          press(SDL_BUTTON_LEFT, 10, 10, 2), release(SDL_BUTTON_LEFT, 10, 10)},
         {click(WM_BUTTON1DOWN, 10, 389), click(WM_BUTTON1UP, 10, 389), click(WM_BUTTON1CLICK, 10, 389),
          click(WM_BUTTON1DBLCLK, 10, 389), click(WM_BUTTON1UP, 10, 389)}},
        {"a third quick press starts over with a down",
         {press(SDL_BUTTON_LEFT, 1, 1, 3)},
         {click(WM_BUTTON1DOWN, 1, 398)}},
        {"first and second button together make a chord, and neither release is a click",
         {press(SDL_BUTTON_LEFT, 50, 50), press(SDL_BUTTON_RIGHT, 50, 50),
          release(SDL_BUTTON_LEFT, 50, 50), release(SDL_BUTTON_RIGHT, 50, 50)},
         {click(WM_BUTTON1DOWN, 50, 349), click(WM_BUTTON2DOWN, 50, 349), click(WM_CHORD, 50, 349),
          click(WM_BUTTON1UP, 50, 349), click(WM_BUTTON2UP, 50, 349)}},
        {"the chord in the other order",
         {press(SDL_BUTTON_RIGHT, 7, 7), press(SDL_BUTTON_LEFT, 7, 7)},
         {click(WM_BUTTON2DOWN, 7, 392), click(WM_BUTTON1DOWN, 7, 392), click(WM_CHORD, 7, 392)}},
        {"the middle button with the first is no chord",
         {press(SDL_BUTTON_LEFT, 7, 7), press(SDL_BUTTON_MIDDLE, 7, 7)},
         {click(WM_BUTTON1DOWN, 7, 392), click(WM_BUTTON3DOWN, 7, 392)}},
        {"a release without its press (the press went to another window) is no click",
         {release(SDL_BUTTON_LEFT, 7, 7)},
         {click(WM_BUTTON1UP, 7, 392)}},
        {"side buttons give nothing",
         {press(SDL_BUTTON_X1, 7, 7), release(SDL_BUTTON_X2, 7, 7)},
         {}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, because a button left down would carry over: the bottom
        // row case never releases the left button, and the next case opens with a right press,
        // which could then count as a chord.
        SdlMouseTranslator translator;
        std::vector<SdlClickMessage> got;
        // Messages are appended to got, so it collects the output of the whole case in order. One
        // event may add two: a release gives the up and then the click.
        for (const SDL_Event& e : c.events) translator.translate(e, height, got);
        EXPECT_EQ(got, c.expected) << c.name << "\n  got      " << describe(got) << "\n  expected "
                                   << describe(c.expected);
    }
}

TEST(SdlMouseTranslation, MessagesBecomeMouseEventsWithTheKeysHeld) {
    // The y of 3 must come back as 3, since it was counted from the bottom before this step and
    // may not be flipped again.
    const IMouseEvent event(clickEventOf(click(WM_CHORD, 700, 3), nullptr, KC_SHIFT | KC_CTRL));
    EXPECT_EQ(event.eventId(), WM_CHORD);
    EXPECT_EQ(event.mousePosition(), IPoint(700, 3));
    EXPECT_EQ(event.parameter2().number2(), KC_SHIFT | KC_CTRL);
    // Positions left of or below the window stay negative.
    EXPECT_EQ(IMouseEvent(clickEventOf(click(WM_BUTTON1UP, -5, -2), nullptr, 0)).mousePosition(), IPoint(-5, -2));
}
