#pragma once
// A vertical or horizontal scroll bar. It draws itself (track, arrows and
// thumb) and turns clicks on it into WM_VSCROLL / WM_HSCROLL events sent to
// its owner: an arrow gives a line step, the track beside the thumb a page
// step, a press on the thumb and moves while held give thumb tracking and
// the release the final position. Positions are in units of the scrollable
// range; the thumb covers visibleCount units.

#include "platform/core/IWindow.h"

inline constexpr uint32_t SBS_HORZ = 0x0000u;
inline constexpr uint32_t SBS_VERT = 0x0001u;

class IScrollBar : public IWindow {
public:
    // The thickness of a scroll bar and the length of each arrow.
    static constexpr int32_t thickness = 16;

    IScrollBar(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect = {},
               uint32_t style = WS_VISIBLE | SBS_VERT);

    bool isVertical() const { return style() & SBS_VERT; }
    IScrollBar& setScrollableRange(const IRange& range);
    const IRange& scrollableRange() const { return range_; }
    IScrollBar& setVisibleCount(int32_t units);
    int32_t visibleCount() const { return visibleCount_; }
    // Moves the thumb (clamped to the range); sends nothing.
    IScrollBar& moveScrollBoxTo(int32_t position);
    int32_t scrollBoxPosition() const { return position_; }

protected:
    bool defaultProcedure(IEvent& event) override;

private:
    void draw();
    IRectangle thumbRect() const;
    int32_t positionAt(const IPoint& p) const;
    void notifyOwner(uint16_t command, int32_t position);
    IRange range_{0, 0};
    int32_t visibleCount_ = 1;
    int32_t position_ = 0;
    bool tracking_ = false;
};
