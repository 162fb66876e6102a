#pragma once
// The typed views of paint, size, command, scroll and help-error events.

#include <cstdint>

#include "platform/core/IEvent.h"

// WM_PAINT: the window has an invalid area to draw. rect() is the union of
// what was invalidated, in window coordinates.
class IPaintEvent : public IEvent {
public:
    explicit IPaintEvent(const IEvent& event) : IEvent(event) {}
    IRectangle rect() const { return rectangle(); }
};

// WM_SIZE: parameter 1 the old size, parameter 2 the new size (width low,
// height high).
class IResizeEvent : public IEvent {
public:
    explicit IResizeEvent(const IEvent& event) : IEvent(event) {}
    ISize oldSize() const { return {parameter1().number1(), parameter1().number2()}; }
    ISize newSize() const { return {parameter2().number1(), parameter2().number2()}; }
};

// WM_COMMAND and WM_SYSCOMMAND: the command code in parameter 1's low word.
class ICommandEvent : public IEvent {
public:
    explicit ICommandEvent(const IEvent& event) : IEvent(event) {}
    uint16_t commandId() const { return parameter1().number1(); }
    bool isSystemCommand() const { return eventId() == WM_SYSCOMMAND; }
};

// Scroll bar commands of WM_VSCROLL / WM_HSCROLL (parameter 2's high word).
inline constexpr uint16_t SB_LINEUP = 1;
inline constexpr uint16_t SB_LINEDOWN = 2;
inline constexpr uint16_t SB_PAGEUP = 3;
inline constexpr uint16_t SB_PAGEDOWN = 4;
inline constexpr uint16_t SB_SLIDERTRACK = 5;
inline constexpr uint16_t SB_SLIDERPOSITION = 6;
inline constexpr uint16_t SB_ENDSCROLL = 7;

// WM_VSCROLL / WM_HSCROLL: parameter 1's low word the scroll bar's window id,
// parameter 2 the thumb position (low, signed) and the command (high).
class IScrollEvent : public IEvent {
public:
    explicit IScrollEvent(const IEvent& event) : IEvent(event) {}
    uint16_t scrollBarId() const { return parameter1().number1(); }
    uint16_t scrollCommand() const { return parameter2().number2(); }
    int32_t newScrollBoxPosition() const { return int16_t(parameter2().number1()); }
    bool isVertical() const { return eventId() == WM_VSCROLL; }
};

// The help manager's error code when no help panel belongs to the window a
// help request came from.
inline constexpr uint32_t HMERR_NO_HELP_PANEL = 0x2010;

// HM_ERROR: parameter 1 the help manager's error code.
class IHelpErrorEvent : public IEvent {
public:
    explicit IHelpErrorEvent(const IEvent& event) : IEvent(event) {}
    uint32_t errorCode() const { return uint32_t(parameter1().asUnsignedLong()); }
    // The library's number for the error: 16 for HMERR_NO_HELP_PANEL, else 0.
    int32_t libraryError() const { return errorCode() == HMERR_NO_HELP_PANEL ? 16 : 0; }
};
