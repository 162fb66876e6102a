/*
 * Keeps one record per button between calls: a press stores its position and whether its release
 * may still become a click, and the release reads that record and clears it. The messages for one
 * SDL event are appended in a fixed order, down before chord and up before click.
 */
#include "platform/SdlMouseTranslation.h"

#include <cstdlib>

int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

namespace {

// The messages of one button in the window system's order: down, up,
// double-click, then click.
uint32_t downOf(int button) { return WM_BUTTON1DOWN + 3 * button; }
uint32_t upOf(int button) { return WM_BUTTON1UP + 3 * button; }
uint32_t doubleClickOf(int button) { return WM_BUTTON1DBLCLK + 3 * button; }
// Click ids step by one per button, where the other three kinds step by three.
uint32_t clickOf(int button) { return WM_BUTTON1CLICK + button; }

} // namespace

IEvent clickEventOf(const SdlClickMessage& message, IWindow* window, uint16_t keyFlags) {
    return IEvent(window, message.eventId, mousePositionParameter(IPoint(message.x, message.y)),
                  IEventParameter(0, keyFlags));
}

void SdlMouseTranslator::reset() {
    for (Held& h : held) h = Held{};
}

void SdlMouseTranslator::translate(const SDL_Event& event, int windowHeight,
                                   std::vector<SdlClickMessage>& out) {
    if (event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP) return;
    const SDL_MouseButtonEvent& e = event.button;
    const int button = buttonOf(e.button);
    if (button < 0) return;
    SdlClickMessage message;
    message.x = e.x;
    // In a window 400 pixels high, SDL's top row 0 becomes 399 and its row 399 becomes 0.
    message.y = windowHeight - 1 - e.y;
    Held& h = held[button];

    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // SDL counts quick presses at one place: the second (and every
        // second one after it) is the double-click.
        const bool doubleClick = e.clicks >= 2 && e.clicks % 2 == 0;
        message.eventId = doubleClick ? doubleClickOf(button) : downOf(button);
        h.down = true;
        h.noClick = doubleClick;
        h.x = message.x;
        h.y = message.y;
        out.push_back(message);
        const int partner = button == 0 ? 1 : button == 1 ? 0 : -1;
        if (partner >= 0 && held[partner].down) {
            // Both records lose their click, so each of the two releases gives only its up event.
            held[partner].noClick = true;
            h.noClick = true;
            SdlClickMessage chord = message;
            chord.eventId = WM_CHORD;
            out.push_back(chord);
        }
        return;
    }

    message.eventId = upOf(button);
    out.push_back(message);
    // A release with no recorded press, as after reset, gives only the up event. With a slack of
    // 4, a press at x 10 still clicks at 14 but not at 15.
    if (h.down && !h.noClick && std::abs(message.x - h.x) <= clickSlack &&
        std::abs(message.y - h.y) <= clickSlack) {
        message.eventId = clickOf(button);
        out.push_back(message);
    }
    h = Held{};
}
