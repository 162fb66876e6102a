#include "platform/sdl/GlyphSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 3 x 2 glyph for byte 'A': full coverage, none, half / none, full, none.
GlyphSet tinyGlyphs() {
    GlyphSet glyphs(3, 2);
    uint8_t* a = glyphs.glyph('A');
    const uint8_t mask[6] = {255, 0, 128, 0, 255, 0};
    std::copy(mask, mask + 6, a);
    return glyphs;
}

struct Canvas {
    explicit Canvas(int w, int h, uint32_t fill = 0x123456) : storage(w * h + 8, 0xDEADBEEF) {
        pixels = {storage.data() + 4, w, h, w};
        for (int i = 0; i < w * h; ++i) pixels.pixels[i] = fill;
    }
    uint32_t at(int x, int y) const { return pixels.pixels[y * pixels.pitch + x]; }
    // The guard words before and after the pixels stay untouched.
    bool guardsIntact() const {
        for (int i = 0; i < 4; ++i)
            if (storage[i] != 0xDEADBEEF || storage[storage.size() - 1 - i] != 0xDEADBEEF) return false;
        return true;
    }
    std::vector<uint32_t> storage;
    PixelBuffer pixels;
};

} // namespace

TEST(GlyphSet, OverpaintFillsTheCellAndBlendsPartialCoverage) {
    Canvas canvas(5, 4);
    drawGlyphCell(canvas.pixels, 1, 1, tinyGlyphs(), 'A', 0xFFFFFF, 0x000080, true);
    EXPECT_EQ(canvas.at(1, 1), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(2, 1), 0x000080u);
    // Half coverage of white over dark blue.
    EXPECT_EQ(canvas.at(3, 1), 0x8080C0u);
    EXPECT_EQ(canvas.at(1, 2), 0x000080u);
    EXPECT_EQ(canvas.at(2, 2), 0xFFFFFFu);
    // Pixels outside the cell are not touched.
    EXPECT_EQ(canvas.at(0, 0), 0x123456u);
    EXPECT_EQ(canvas.at(4, 1), 0x123456u);
    EXPECT_EQ(canvas.at(1, 3), 0x123456u);
}

TEST(GlyphSet, LeaveAloneKeepsWhatIsUnderTheBlankParts) {
    Canvas canvas(3, 2, 0x00FF00);
    drawGlyphCell(canvas.pixels, 0, 0, tinyGlyphs(), 'A', 0xFF0000, 0x0000FF, false);
    EXPECT_EQ(canvas.at(0, 0), 0xFF0000u);
    EXPECT_EQ(canvas.at(1, 0), 0x00FF00u);
    EXPECT_EQ(canvas.at(2, 0), 0x807F00u);
    // A byte without ink leaves the cell as it was.
    drawGlyphCell(canvas.pixels, 0, 0, tinyGlyphs(), ' ', 0xFF0000, 0x0000FF, false);
    EXPECT_EQ(canvas.at(1, 1), 0xFF0000u);
    EXPECT_EQ(canvas.at(0, 1), 0x00FF00u);
}

TEST(GlyphSet, CellsReachingPastTheEdgesAreClipped) {
    const struct {
        int x, y;
    } places[] = {{-2, 0}, {3, 0}, {0, -1}, {2, 3}, {-3, -2}, {5, 4}, {100, -100}};
    for (const auto& place : places) {
        Canvas canvas(4, 4);
        drawGlyphCell(canvas.pixels, place.x, place.y, tinyGlyphs(), 'A', 0xFFFFFF, 0, true);
        EXPECT_TRUE(canvas.guardsIntact()) << place.x << "," << place.y;
    }
    Canvas canvas(4, 4);
    drawGlyphCell(canvas.pixels, -2, 3, tinyGlyphs(), 'A', 0xFFFFFF, 0x000000, true);
    EXPECT_EQ(canvas.at(0, 3), 0x808080u); // the glyph's third column, first row
    EXPECT_EQ(canvas.at(1, 3), 0x123456u);
}
