#pragma once
// A window event: a message number and two parameters addressed to a window,
// in the window system's layout. Events are values: the queue holds copies,
// and the typed views (IKeyboardEvent, IMouseClickEvent, ...) are built from
// an IEvent and read the same fields.

#include <cstdint>

#include "platform/core/Geometry.h"

class IWindow;

// Message numbers.
inline constexpr uint32_t WM_SIZE = 0x0007;
inline constexpr uint32_t WM_COMMAND = 0x0020;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0021;
inline constexpr uint32_t WM_HELP = 0x0022;
inline constexpr uint32_t WM_PAINT = 0x0023;
inline constexpr uint32_t WM_TIMER = 0x0024;
inline constexpr uint32_t WM_VSCROLL = 0x0031;
inline constexpr uint32_t WM_HSCROLL = 0x0032;
inline constexpr uint32_t WM_FOCUSCHANGE = 0x0043;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0070;
inline constexpr uint32_t WM_BUTTON1DOWN = 0x0071;
inline constexpr uint32_t WM_BUTTON1UP = 0x0072;
inline constexpr uint32_t WM_BUTTON1DBLCLK = 0x0073;
inline constexpr uint32_t WM_BUTTON2DOWN = 0x0074;
inline constexpr uint32_t WM_BUTTON2UP = 0x0075;
inline constexpr uint32_t WM_BUTTON2DBLCLK = 0x0076;
inline constexpr uint32_t WM_BUTTON3DOWN = 0x0077;
inline constexpr uint32_t WM_BUTTON3UP = 0x0078;
inline constexpr uint32_t WM_BUTTON3DBLCLK = 0x0079;
inline constexpr uint32_t WM_CHAR = 0x007A;
inline constexpr uint32_t WM_CHORD = 0x0410;
inline constexpr uint32_t WM_BUTTON1CLICK = 0x0411;
inline constexpr uint32_t WM_BUTTON2CLICK = 0x0412;
inline constexpr uint32_t WM_BUTTON3CLICK = 0x0413;
// This layer's message for an error of the help manager (IHelpErrorEvent).
inline constexpr uint32_t HM_ERROR = 0x022B;

// System command codes of WM_SYSCOMMAND.
inline constexpr uint16_t SC_CLOSE = 0x8004;

// One message parameter. Wide enough for a window pointer; number1 and
// number2 are the low and high 16 bits of the low 32, as the window system
// packs two values into one parameter.
class IEventParameter {
public:
    constexpr IEventParameter() = default;
    constexpr IEventParameter(uint64_t value) : value_(value) {}
    constexpr IEventParameter(uint16_t low, uint16_t high) : value_(uint32_t(low) | (uint32_t(high) << 16)) {}

    constexpr uint64_t asUnsignedLong() const { return value_; }
    constexpr uint16_t number1() const { return uint16_t(value_ & 0xFFFF); }
    constexpr uint16_t number2() const { return uint16_t((value_ >> 16) & 0xFFFF); }
    constexpr uint8_t char1() const { return uint8_t(value_); }
    constexpr uint8_t char2() const { return uint8_t(value_ >> 8); }
    constexpr uint8_t char3() const { return uint8_t(value_ >> 16); }
    constexpr uint8_t char4() const { return uint8_t(value_ >> 24); }

private:
    uint64_t value_ = 0;
};

class IEvent {
public:
    IEvent() = default;
    IEvent(IWindow* window, uint32_t eventId, IEventParameter parameter1 = {}, IEventParameter parameter2 = {})
        : window_(window), eventId_(eventId), parameter1_(parameter1), parameter2_(parameter2) {}
    virtual ~IEvent() = default;
    IEvent(const IEvent&) = default;
    IEvent& operator=(const IEvent&) = default;

    // The window whose handlers see the event now. Key events passed on to
    // the owner and clicks passed on to the parent name that window here.
    IWindow* window() const { return window_; }
    IWindow* handle() const { return window_; }
    uint32_t eventId() const { return eventId_; }
    IEventParameter parameter1() const { return parameter1_; }
    IEventParameter parameter2() const { return parameter2_; }

    // True for an event that went through a post operation (a worker's or the
    // program's own keystroke), false for typed input and sent events.
    bool isPosted() const { return posted_; }

    uint64_t result() const { return result_; }
    IEvent& setResult(uint64_t value) {
        result_ = value;
        return *this;
    }

    // A rectangle carried beside the parameters: the update rectangle of a
    // paint event.
    const IRectangle& rectangle() const { return rectangle_; }

    // Used by the layer's dispatch.
    IEvent& setWindow(IWindow* window) {
        window_ = window;
        return *this;
    }
    IEvent& setPosted(bool posted) {
        posted_ = posted;
        return *this;
    }
    IEvent& setRectangle(const IRectangle& rectangle) {
        rectangle_ = rectangle;
        return *this;
    }
    IEvent& setParameters(IEventParameter p1, IEventParameter p2) {
        parameter1_ = p1;
        parameter2_ = p2;
        return *this;
    }

private:
    IWindow* window_ = nullptr;
    uint32_t eventId_ = 0;
    IEventParameter parameter1_;
    IEventParameter parameter2_;
    uint64_t result_ = 0;
    IRectangle rectangle_;
    bool posted_ = false;
};

// The event being dispatched on the window thread right now (the innermost
// one when a handler runs a nested loop), or null outside dispatch. A key
// member that is handed only a key code can ask it whether the key was
// posted by the program or typed.
const IEvent* currentEvent();
