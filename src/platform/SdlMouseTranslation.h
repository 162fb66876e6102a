#pragma once
// Turning SDL's mouse button events into the click events of the window
// system: button down, button up, click (an up close to its down) and
// double-click (the second press in quick succession, in place of its down),
// and the chord when the first and second buttons are down together. The
// first button is the left one, the second the right one, the third the
// middle one. Positions are pixels from the lower left corner of the window.
// The translation touches no display: it reads event records only.

#include "platform/IMouseEvent.h"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

struct SdlClickMessage {
    uint32_t eventId = 0; // WM_BUTTON1DOWN .. WM_BUTTON3CLICK, WM_CHORD
    int32_t x = 0;        // from the left edge
    int32_t y = 0;        // from the bottom edge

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

// The window system's button of an SDL button (SDL_BUTTON_LEFT ...): 0 the
// first, 1 the second, 2 the third; -1 for the others.
int buttonOf(uint8_t sdlButton);

// The mouse event of a message for the window; keyFlags are the KC_SHIFT,
// KC_CTRL and KC_ALT flags of the keys held.
IEvent clickEventOf(const SdlClickMessage& message, IWindow* window, uint16_t keyFlags);
