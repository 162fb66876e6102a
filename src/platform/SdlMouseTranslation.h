#pragma once
// Turning SDL's mouse button events into the click events of the window
// system: button down, button up, click (an up close to its down) and
// double-click (the second press in quick succession, in place of its down),
// and the chord when the first and second buttons are down together. The
// first button is the left one, the second the right one, the third the
// middle one. Positions are pixels from the lower left corner of the window.
// The translation touches no display: it reads event records only.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

namespace MouseButton {
inline constexpr uint8_t FIRST = 0, SECOND = 1, THIRD = 2, CHORD = 3;
} // namespace MouseButton

namespace MouseAction {
inline constexpr uint8_t CLICK = 0, DOUBLE_CLICK = 1, DOWN = 2, UP = 3;
} // namespace MouseAction

struct SdlClickMessage {
    uint8_t button = 0;
    uint8_t action = 0;
    int32_t x = 0; // from the left edge
    int32_t y = 0; // from the bottom edge

    bool operator==(const SdlClickMessage&) const = default;
};

class SdlMouseTranslator {
public:
    // How far (in pixels, on each axis) the pointer may move between a press
    // and its release for the release to count as a click.
    static constexpr int clickSlack = 4;

    // Appends the click events of one SDL button event; windowHeight turns
    // SDL's top-down y into a distance from the bottom edge. Buttons beyond
    // the third, and events other than button presses and releases, give
    // nothing.
    void translate(const SDL_Event& event, int windowHeight, std::vector<SdlClickMessage>& out);

    // Forgets the buttons held, as when the window loses the pointer.
    void reset();

private:
    struct Held {
        bool down = false;
        bool noClick = false; // a double-click or a chord: its release is no click
        int32_t x = 0, y = 0;
    };
    Held held[3];
};

// The window system's button of an SDL button (SDL_BUTTON_LEFT ...), or -1.
int buttonOf(uint8_t sdlButton);
