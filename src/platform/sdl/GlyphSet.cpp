/*
 * Keeps one coverage mask per byte value, back to back in a single array, and lays a colour
 * through them into a pixel buffer. Drawing clips the cell to the buffer first, so the pixel loop
 * needs no bounds checks.
 */
#include "platform/sdl/GlyphSet.h"

#include <algorithm>

// A negative size becomes 0, which leaves coverage empty and makes drawGlyphCell return at once.
GlyphSet::GlyphSet(int cellWidth, int cellHeight)
    : width(std::max(cellWidth, 0)), height(std::max(cellHeight, 0)),
      coverage(static_cast<size_t>(256) * width * height, 0) {}

const uint8_t* GlyphSet::glyph(uint8_t byte) const {
    return coverage.data() + static_cast<size_t>(byte) * width * height;
}

uint8_t* GlyphSet::glyph(uint8_t byte) {
    return coverage.data() + static_cast<size_t>(byte) * width * height;
}

namespace {

uint32_t blend(uint32_t under, uint32_t over, uint32_t alpha) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t a = (under >> shift) & 0xFF;
        uint32_t b = (over >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: under 0, over 100 and alpha 127 give 12827 / 255
        // = 50, where plain division would give 49.
        uint32_t mixed = (a * (255 - alpha) + b * alpha + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

} // namespace

void drawGlyphCell(const PixelBuffer& target, int x, int y, const GlyphSet& glyphs,
                   uint8_t byte, uint32_t foreground, uint32_t background,
                   bool paintBackground) {
    if (glyphs.empty() || !target.pixels) return;
    const int w = glyphs.cellWidth();
    const int h = glyphs.cellHeight();
    const int left = std::max(x, 0);
    const int right = std::min(x + w, target.width);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + h, target.height);
    const uint8_t* mask = glyphs.glyph(byte);
    foreground &= 0xFFFFFF;
    background &= 0xFFFFFF;
    for (int py = top; py < bottom; ++py) {
        uint32_t* row = target.pixels + static_cast<size_t>(py) * target.pitch;
        // Offsets count from the unclipped corner: with y = -3, the first visible row reads mask
        // row 3.
        const uint8_t* maskRow = mask + static_cast<size_t>(py - y) * w;
        for (int px = left; px < right; ++px) {
            const uint32_t alpha = maskRow[px - x];
            uint32_t under = paintBackground ? background : (row[px] & 0xFFFFFF);
            row[px] = alpha == 0 ? under : alpha == 255 ? foreground : blend(under, foreground, alpha);
        }
    }
}
