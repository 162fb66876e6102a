#include "platform/SdlMouseTranslation.h"

#include <cstdlib>

int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::FIRST;
    case SDL_BUTTON_RIGHT: return MouseButton::SECOND;
    case SDL_BUTTON_MIDDLE: return MouseButton::THIRD;
    default: return -1;
    }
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
    message.button = static_cast<uint8_t>(button);
    message.x = e.x;
    message.y = windowHeight - 1 - e.y;
    Held& h = held[button];

    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // SDL counts quick presses at one place: the second (and every
        // second one after it) is the double-click.
        const bool doubleClick = e.clicks >= 2 && e.clicks % 2 == 0;
        message.action = doubleClick ? MouseAction::DOUBLE_CLICK : MouseAction::DOWN;
        h.down = true;
        h.noClick = doubleClick;
        h.x = message.x;
        h.y = message.y;
        out.push_back(message);
        const int partner = button == MouseButton::FIRST    ? MouseButton::SECOND
                            : button == MouseButton::SECOND ? MouseButton::FIRST
                                                            : -1;
        if (partner >= 0 && held[partner].down) {
            held[partner].noClick = true;
            h.noClick = true;
            SdlClickMessage chord = message;
            chord.button = MouseButton::CHORD;
            chord.action = MouseAction::DOWN;
            out.push_back(chord);
        }
        return;
    }

    message.action = MouseAction::UP;
    out.push_back(message);
    if (h.down && !h.noClick && std::abs(message.x - h.x) <= clickSlack &&
        std::abs(message.y - h.y) <= clickSlack) {
        message.action = MouseAction::CLICK;
        out.push_back(message);
    }
    h = Held{};
}
