#include "platform/SdlBackingSurface.h"

#include <gtest/gtest.h>

namespace {

// 2 x 3 cells whose glyph 'X' inks every pixel and ' ' none.
SdlGlyphSet solidGlyphs() {
    SdlGlyphSet glyphs(2, 3);
    std::fill_n(glyphs.glyph('X'), 6, 255);
    return glyphs;
}

// A 4 x 3 grid of 2 x 3 cells with a distinct colour per cell.
SdlBackingSurface cellPattern() {
    SdlBackingSurface surface;
    surface.resize(8, 9);
    const SdlGlyphSet glyphs = solidGlyphs();
    const uint8_t x = 'X';
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            surface.drawText(col * 2, (2 - row) * 3, &x, 1, glyphs, 0, 0x010000u * (row + 1) + col, 0, true);
    surface.takeDirty();
    return surface;
}

// The colour of the cell (col, row), counted from the upper left.
uint32_t cell(const SdlBackingSurface& surface, int col, int row) {
    return surface.pixel(col * 2, row * 3);
}

} // namespace

TEST(SdlBackingSurface, TextLandsInTheCellsOfItsBaseline) {
    SdlBackingSurface surface;
    surface.resize(10, 12);
    surface.takeDirty();
    SdlGlyphSet glyphs = solidGlyphs();
    const uint8_t text[] = {'X', ' ', 'X'};
    // With a descender of 1 the baseline of the lowest cell row is y 1.
    const int end = surface.drawText(2, 1 + 3, text, 3, glyphs, 1, 0xFFFFFF, 0x0000FF, true);
    EXPECT_EQ(end, 8);
    // The cells span rows 6..8 from the top (y 3..5 from the bottom).
    EXPECT_EQ(surface.pixel(2, 6), 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(3, 8), 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(4, 7), 0x0000FFu) << "the blank's background";
    EXPECT_EQ(surface.pixel(7, 8), 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(2, 5), 0u);
    EXPECT_EQ(surface.pixel(2, 9), 0u);
    EXPECT_EQ(surface.pixel(8, 7), 0u);
    EXPECT_EQ(surface.takeDirty(), (std::vector<SdlRect>{{2, 6, 6, 3}}));

    // Leave-alone keeps the background under a blank.
    surface.drawText(2, 4, text + 1, 1, glyphs, 1, 0xFFFFFF, 0xFF0000, false);
    EXPECT_EQ(surface.pixel(2, 6), 0xFFFFFFu);
}

TEST(SdlBackingSurface, TextOutsideTheSurfaceIsClipped) {
    SdlBackingSurface surface;
    surface.resize(4, 6);
    surface.takeDirty();
    const SdlGlyphSet glyphs = solidGlyphs();
    const uint8_t text[] = {'X', 'X', 'X', 'X', 'X'};
    surface.drawText(-3, -3, text, 5, glyphs, 0, 0xFFFFFF, 0, true); // below the bottom edge
    surface.drawText(-3, 4, text, 5, glyphs, 0, 0xFFFFFF, 0, true);  // a row above the top
    surface.drawText(100, 3, text, 5, glyphs, 0, 0xFFFFFF, 0, true); // right of it
    EXPECT_EQ(surface.pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(0, 1), 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(0, 2), 0u);
    for (const SdlRect& r : surface.takeDirty()) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 4);
        EXPECT_LE(r.y + r.h, 6);
    }
}

TEST(SdlBackingSurface, ScrollMovesOnlyInsideItsRectangle) {
    struct Case {
        const char* name;
        int dx, dy;
        // expected colour codes per cell (row * 16 + col of the source), -1 unchanged
        int expect[3][4];
    };
    // The region is the cells (1..2, 0..2): pixels x 2..6, full height.
    const Case cases[] = {
        {"down one row", 0, -3, {{0x00, 0x01, 0x02, 0x03}, {0x10, 0x01, 0x02, 0x13}, {0x20, 0x11, 0x12, 0x23}}},
        {"up one row", 0, 3, {{0x00, 0x11, 0x12, 0x03}, {0x10, 0x21, 0x22, 0x13}, {0x20, 0x21, 0x22, 0x23}}},
        {"right one column", 2, 0, {{0x00, 0x01, 0x01, 0x03}, {0x10, 0x11, 0x11, 0x13}, {0x20, 0x21, 0x21, 0x23}}},
        {"left one column", -2, 0, {{0x00, 0x02, 0x02, 0x03}, {0x10, 0x12, 0x12, 0x13}, {0x20, 0x22, 0x22, 0x23}}},
        {"farther than the region: nothing moves", 0, 30,
         {{0x00, 0x01, 0x02, 0x03}, {0x10, 0x11, 0x12, 0x13}, {0x20, 0x21, 0x22, 0x23}}},
    };
    for (const Case& c : cases) {
        SdlBackingSurface surface = cellPattern();
        surface.scroll(2, 0, 6, 9, c.dx, c.dy);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                const int code = c.expect[row][col];
                const uint32_t colour = 0x010000u * ((code >> 4) + 1) + (code & 0xF);
                EXPECT_EQ(cell(surface, col, row), colour) << c.name << " cell " << col << "," << row;
            }
        for (const SdlRect& r : surface.takeDirty()) {
            EXPECT_GE(r.x, 2) << c.name;
            EXPECT_LE(r.x + r.w, 6) << c.name;
        }
    }
}

TEST(SdlBackingSurface, DirtyRectanglesMergeAndResizeKeepsPixels) {
    SdlBackingSurface surface;
    surface.resize(100, 100);
    EXPECT_EQ(surface.takeDirty(), (std::vector<SdlRect>{{0, 0, 100, 100}}));
    surface.fill(0, 90, 10, 10, 0xFF);  // top left, rows 0..9
    surface.fill(5, 85, 10, 10, 0xFF);  // overlaps it: merged
    surface.fill(50, 0, 10, 10, 0xFF);  // apart
    std::vector<SdlRect> dirty = surface.takeDirty();
    ASSERT_EQ(dirty.size(), 2u);
    EXPECT_EQ(dirty[0], (SdlRect{0, 0, 15, 15}));
    EXPECT_EQ(dirty[1], (SdlRect{50, 90, 10, 10}));
    EXPECT_TRUE(surface.takeDirty().empty());

    for (int i = 0; i < 40; ++i) surface.fill(i * 2 % 100, (i * 37) % 90, 1, 1, 1);
    dirty = surface.takeDirty();
    EXPECT_LE(dirty.size(), 16u) << "many small changes are merged";

    surface.resize(20, 5);
    EXPECT_EQ(surface.pixel(0, 0), 0xFFu);
    surface.resize(200, 200);
    EXPECT_EQ(surface.pixel(0, 0), 0xFFu);
    EXPECT_EQ(surface.pixel(150, 150), 0u);
    surface.resize(-1, 0);
    EXPECT_EQ(surface.width(), 0);
    EXPECT_TRUE(surface.takeDirty().empty());
}
