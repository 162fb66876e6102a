#pragma once
// The 256 cell glyphs of one font size as coverage masks of exactly one cell,
// and the drawing of a cell from them into a 32-bit pixel buffer. Building
// the masks needs the font (SdlFont); drawing needs nothing but memory, so a
// worker's text and a window-thread paint draw alike.

#include <cstdint>
#include <vector>

// A 0x00RRGGBB pixel buffer, rows from the top.
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // pixels from one row to the next
};

class GlyphSet {
public:
    GlyphSet() = default;
    GlyphSet(int cellWidth, int cellHeight);

    int cellWidth() const { return width; }
    int cellHeight() const { return height; }
    bool empty() const { return coverage.empty(); }

    // The mask of one byte: cellWidth x cellHeight coverage values 0..255,
    // rows from the top of the cell.
    const uint8_t* glyph(uint8_t byte) const;
    uint8_t* glyph(uint8_t byte);

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Draws the glyph of byte with its upper left corner at (x, y) of target, in
// the colour foreground. With paintBackground the cell is first filled with
// background (overpaint); without it the pixels under the glyph's blank parts
// stay as they are (leave-alone). Parts outside target are clipped.
void drawGlyphCell(const PixelBuffer& target, int x, int y, const GlyphSet& glyphs,
                   uint8_t byte, uint32_t foreground, uint32_t background,
                   bool paintBackground);
