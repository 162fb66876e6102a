#pragma once
// The pixels of one top-level window: the client area of a frame, or the
// whole of a top-level window that is not a frame. Every back end draws into
// it alike; a window back end presents it, the headless one only keeps it.
//
// Beside the RGB pixels it keeps a glyph mark per pixel: which character box
// (character, foreground and background colour index) covers the pixel, and
// whether the pixel is the box's upper left corner. Scrolling moves marks
// with the pixels, filling a rectangle clears them. So what was drawn can be
// read back per character cell (ScreenText.h) whatever the back end renders.
//
// Rows are stored top down: row 0 is the top edge. Guarded by the drawing
// lock.

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

struct GlyphMark {
    enum : uint8_t { none = 0, covered = 1, origin = 2, overlaid = 4 };
    uint8_t character = 0;
    uint8_t flags = none;
    int8_t foreground = 0;  // colour indexes
    int8_t background = 0;
    uint8_t overlay = 0;  // a glyph laid over the box with BM_LEAVEALONE
    int8_t overlayForeground = 0;
};

// A rectangle of surface pixels, y from the top edge.
struct SurfaceRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    SurfaceRect intersection(const SurfaceRect& r) const;
    SurfaceRect unionWith(const SurfaceRect& r) const;
};

class BackingSurface {
public:
    BackingSurface() = default;
    BackingSurface(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Keeps what fits, anchored at the upper left corner; new pixels black.
    void resize(int32_t width, int32_t height);

    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t pixel(int32_t x, int32_t y) const;
    const GlyphMark* mark(int32_t x, int32_t y) const;

    // Fills with a colour and clears the marks.
    void fill(const SurfaceRect& rect, uint32_t rgb);
    // Marks a character box drawn at box (within clip). With opaque the box
    // was filled with the background; without, the glyph is an overlay.
    void markGlyph(const SurfaceRect& box, const SurfaceRect& clip, uint8_t character, int8_t foreground,
                   int8_t background, bool opaque);
    // Moves the pixels and marks of source by (dx, dy) (dy down), keeping
    // the result within clip.
    void scroll(const SurfaceRect& source, int32_t dx, int32_t dy, const SurfaceRect& clip);

    // The area changed since the last take (for presenting).
    SurfaceRect takeDirty();
    const SurfaceRect& dirty() const { return dirty_; }

private:
    void touch(const SurfaceRect& r);
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<GlyphMark> marks_;
    SurfaceRect dirty_;
};
