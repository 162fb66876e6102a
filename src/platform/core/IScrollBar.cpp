/*
 * Converts between scroll positions and pixels along the bar, and turns mouse input into scroll
 * events for the owner. Painting and hit testing both use thumbRect, so what is drawn is what
 * reacts to a press. A press on the thumb sets tracking_ and captures the pointer; moves then go
 * through positionAt and moveScrollBoxTo before the owner is told, until the release ends the
 * drag.
 */
#include "platform/core/IScrollBar.h"

#include <algorithm>

#include "platform/core/Colors.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/PresentationSpace.h"
#include "platform/core/WindowEvents.h"

IScrollBar::IScrollBar(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect, uint32_t style)
    : IWindow(id, parent, owner, rect, style) {
    // Three thicknesses leave room for both arrows and a track as long as one arrow.
    setMinimumSize(isVertical() ? ISize(thickness, 3 * thickness) : ISize(3 * thickness, thickness));
}

IScrollBar& IScrollBar::setScrollableRange(const IRange& range) {
    // An upper bound below the lower one collapses the range to a single position, which keeps the
    // limits of std::clamp in order.
    range_ = {range.lowerBound, std::max(range.lowerBound, range.upperBound)};
    position_ = std::clamp(position_, range_.lowerBound, range_.upperBound);
    refresh();
    return *this;
}

IScrollBar& IScrollBar::setVisibleCount(int32_t units) {
    visibleCount_ = std::max(1, units);
    refresh();
    return *this;
}

IScrollBar& IScrollBar::moveScrollBoxTo(int32_t position) {
    position_ = std::clamp(position, range_.lowerBound, range_.upperBound);
    refresh();
    return *this;
}

// Along the bar: the arrows take `thickness` at each end, the thumb a share
// of the track as large as the visible part is of the whole.
IRectangle IScrollBar::thumbRect() const {
    ISize s = size();
    int32_t length = isVertical() ? s.height : s.width;
    int32_t track = std::max(0, length - 2 * thickness);
    int32_t span = range_.upperBound - range_.lowerBound;
    // A count of at least 1 keeps the divisor above zero. The thumb is at least 8 long unless the
    // track is shorter. A bar of length 132 has a track of 100; with range 0 to 90 and 10 visible
    // units the thumb is 100 * 10 / 100 = 10.
    int32_t thumb = std::clamp(int32_t(int64_t(track) * visibleCount_ / (span + visibleCount_)), std::min(8, track), track);
    // The thumb travels over the track left free by its own length: in that bar, position 45 gives
    // 90 * 45 / 90 = 45.
    int32_t offset = span > 0 ? int32_t(int64_t(track - thumb) * (position_ - range_.lowerBound) / span) : 0;
    if (isVertical()) {
        int32_t top = s.height - thickness - offset;
        return IRectangle(0, top - thumb, s.width, top);
    }
    int32_t left = thickness + offset;
    return IRectangle(left, 0, left + thumb, s.height);
}

// The position whose thumb would be centred on the point.
int32_t IScrollBar::positionAt(const IPoint& p) const {
    ISize s = size();
    IRectangle thumb = thumbRect();
    int32_t length = isVertical() ? s.height : s.width;
    int32_t thumbLength = isVertical() ? thumb.height() : thumb.width();
    // At least 1, so a thumb that fills the track causes no division by zero.
    int32_t free = std::max(1, length - 2 * thickness - thumbLength);
    int32_t along = isVertical() ? s.height - thickness - p.y : p.x - thickness;
    int32_t offset = std::clamp(along - thumbLength / 2, 0, free);
    int32_t span = range_.upperBound - range_.lowerBound;
    // Adding half the divisor rounds to the nearest position. In a vertical bar 132 high with
    // range 0 to 90 and a thumb of 10, y 66 is 50 along the track, less half the thumb 45, which
    // gives position 45.
    return range_.lowerBound + int32_t((int64_t(offset) * span + free / 2) / free);
}

// Goes to the owner, or to the parent when there is no owner; with neither, nothing is sent.
void IScrollBar::notifyOwner(uint16_t command, int32_t position) {
    IWindow* target = owner() ? owner() : parent();
    if (!target) return;
    target->sendEvent(isVertical() ? WM_VSCROLL : WM_HSCROLL, IEventParameter(uint16_t(id()), uint16_t(0)),
                      IEventParameter(uint16_t(int16_t(position)), command));
}

void IScrollBar::draw() {
    HPS ps = WinBeginPaint(this);
    ISize s = size();
    WinFillRect(ps, IRectangle(IPoint(), s), CLR_PALEGRAY);
    if (isVertical()) {
        WinFillRect(ps, IRectangle(0, s.height - thickness, s.width, s.height), CLR_DARKGRAY);
        WinFillRect(ps, IRectangle(0, 0, s.width, thickness), CLR_DARKGRAY);
    } else {
        WinFillRect(ps, IRectangle(0, 0, thickness, s.height), CLR_DARKGRAY);
        WinFillRect(ps, IRectangle(s.width - thickness, 0, s.width, s.height), CLR_DARKGRAY);
    }
    WinFillRect(ps, thumbRect(), CLR_DARKGRAY);
    WinEndPaint(ps);
}

bool IScrollBar::defaultProcedure(IEvent& event) {
    uint32_t id = event.eventId();
    if (id == WM_PAINT) {
        draw();
        return true;
    }
    if (id == WM_MOUSEMOVE && tracking_) {
        moveScrollBoxTo(positionAt(IMouseEvent(event).mousePosition()));
        notifyOwner(SB_SLIDERTRACK, position_);
        return true;
    }
    if (id == WM_BUTTON1DOWN || id == WM_BUTTON1DBLCLK) {
        IPoint p = IMouseEvent(event).mousePosition();
        ISize s = size();
        IRectangle thumb = thumbRect();
        int32_t along = isVertical() ? s.height - p.y : p.x;  // from the start of the bar
        int32_t length = isVertical() ? s.height : s.width;
        // Vertical rectangles are measured from the bottom, so they are flipped to run from the
        // top like along. In a bar 132 high, a thumb from y 106 to 116 becomes 16 to 26.
        int32_t thumbStart = isVertical() ? s.height - thumb.maxY : thumb.minX;
        int32_t thumbEnd = isVertical() ? s.height - thumb.minY : thumb.maxX;
        // None of the four step commands changes position_; the receiver moves the thumb through
        // moveScrollBoxTo. Testing the arrows first lets them win on a bar too short for a track.
        if (along < thickness)
            notifyOwner(SB_LINEUP, position_);
        else if (along >= length - thickness)
            notifyOwner(SB_LINEDOWN, position_);
        else if (along < thumbStart)
            notifyOwner(SB_PAGEUP, position_);
        else if (along >= thumbEnd)
            notifyOwner(SB_PAGEDOWN, position_);
        else {
            tracking_ = true;
            // With the pointer captured, moves and the release still arrive here when the pointer
            // leaves the bar.
            capturePointer(true);
        }
        return true;
    }
    if (id == WM_BUTTON1UP) {
        if (tracking_) {
            tracking_ = false;
            releasePointer();
            notifyOwner(SB_SLIDERPOSITION, position_);
        }
        // Sent after arrow and page presses too; after a drag it follows the final position.
        notifyOwner(SB_ENDSCROLL, position_);
        return true;
    }
    // Taking the remaining clicks stops them from going on to the parent.
    if (IMouseClickEvent::isClickMessage(id)) return true;  // the bar's own
    return IWindow::defaultProcedure(event);
}
