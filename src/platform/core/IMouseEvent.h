#pragma once
// Mouse events. Parameter 1 holds the pointer position as two signed 16-bit
// values (x low, y high) relative to the lower left corner of the window the
// pointer is over (or that holds the pointer capture); a click that window
// does not take goes on to its parent with the position unchanged, so a
// parent's handler still reads the position in the clicked window.
// Parameter 2's high word holds the KC_SHIFT, KC_CTRL and KC_ALT flags of the
// keys held.

#include <cstdint>

#include "platform/core/IEvent.h"

class IMouseEvent : public IEvent {
public:
    IMouseEvent() = default;
    explicit IMouseEvent(const IEvent& event) : IEvent(event) {}

    IPoint mousePosition() const {
        return {int16_t(parameter1().number1()), int16_t(parameter1().number2())};
    }
    bool isShiftKeyDown() const;
};

class IMouseClickEvent : public IMouseEvent {
public:
    enum MouseButton : int32_t { button1 = 0, button2 = 1, button3 = 2, buttonChord = 3 };
    enum MouseAction : int32_t { click = 0, doubleClick = 1, down = 2, up = 3 };

    IMouseClickEvent() = default;
    explicit IMouseClickEvent(const IEvent& event) : IMouseEvent(event) {}

    // The chord (WM_CHORD) counts as buttonChord with the action down.
    MouseButton mouseButton() const;
    MouseAction mouseAction() const;

    // True for the messages this class describes.
    static bool isClickMessage(uint32_t eventId);
};

// Builds parameter 1 of a mouse message. A coordinate beyond the 16 bits
// is held at the nearest end rather than wrapped, so a position far off the
// window still lies on the right side of it.
constexpr int16_t mouseCoordinate(int32_t v) {
    return int16_t(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}
constexpr IEventParameter mousePositionParameter(IPoint p) {
    return IEventParameter(uint16_t(mouseCoordinate(p.x)), uint16_t(mouseCoordinate(p.y)));
}
