#pragma once
// The pixels of the screen window as the program draws them: text runs in
// two colours at a baseline position, filled rectangles, and rectangles of
// pixels moved by a distance. Positions are the window system's: pixels
// from the lower left corner. Every change is remembered as a dirty
// rectangle until the window thread presents it. The surface itself takes
// no lock; its owner guards it.

#include "platform/SdlGlyphSet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle in pixels, rows from the top: [x, x + w) x [y, y + h).
struct SdlRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const SdlRect&) const = default;
};

class SdlBackingSurface {
public:
    // A new size keeps the pixels that the old and new sizes share; new
    // pixels are black. The whole surface becomes dirty.
    void resize(int width, int height);
    int width() const { return surfaceWidth; }
    int height() const { return surfaceHeight; }

    // Draws the bytes as cells of the glyph set from x, with the baseline at
    // baselineY above the bottom edge (descender pixels above the cells'
    // bottom edge). paintBackground fills each cell with background first
    // (overpaint), otherwise the background stays as it is (leave-alone).
    // Returns the x after the last cell.
    int drawText(int x, int baselineY, const uint8_t* bytes, int count, const SdlGlyphSet& glyphs,
                 int descender, uint32_t foreground, uint32_t background, bool paintBackground);

    // Fills the rectangle given from the lower left (x, y) with width and
    // height.
    void fill(int x, int y, int w, int h, uint32_t colour);

    // Moves the pixels of the rectangle (left, bottom) .. (right, top),
    // lower left origin, exclusive right and top, by (dx, dy) with dy
    // upward; what is moved is clipped to the rectangle, and the vacated
    // strip keeps its old pixels.
    void scroll(int left, int bottom, int right, int top, int dx, int dy);

    // The pixel at (x, y) counted from the upper left.
    uint32_t pixel(int x, int y) const;
    SdlPixels pixels();
    // The first pixel of a row (rows from the top); width() pixels follow.
    const uint32_t* row(int y) const { return data.data() + static_cast<size_t>(y) * surfaceWidth; }

    // The parts changed since the last call, rows from the top, and forgets
    // them. Overlapping changes are merged; many are merged into one.
    std::vector<SdlRect> takeDirty();
    void markAllDirty();

private:
    SdlRect fromLowerLeft(int x, int y, int w, int h) const;
    void markDirty(SdlRect rect);

    int surfaceWidth = 0;
    int surfaceHeight = 0;
    std::vector<uint32_t> data;
    std::vector<SdlRect> dirty;
};
