#include "platform/core/CodePage437.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/ConsoleFontFile.h"

#include <gtest/gtest.h>

namespace {

// Pixels of the glyph's mask between the rows and columns (inclusive) with
// more coverage than threshold.
int inkedPixels(const GlyphSet& glyphs, uint8_t byte, int row0, int row1, int col0, int col1,
                int threshold = 64) {
    int count = 0;
    const uint8_t* mask = glyphs.glyph(byte);
    for (int y = row0; y <= row1; ++y)
        for (int x = col0; x <= col1; ++x)
            if (mask[y * glyphs.cellWidth() + x] > threshold) ++count;
    return count;
}

} // namespace

TEST(SdlFont, TheConsoleFaceIsFound) {
    const std::string file = findConsoleFontFile();
    ASSERT_FALSE(file.empty());
    EXPECT_NE(file.find("DejaVuSansMono"), std::string::npos) << file;
    // fontconfig never hands over a substitute under another family's name.
    EXPECT_EQ(askFontconfigForFace("No Such Face Marblisk"), "");
}

TEST(SdlFont, MetricsAtEveryPointSizeMatchTheScreenGeometryTable) {
    // points, cell width, cell height, descender: the table the headless
    // back end lays screens out with.
    const int table[][4] = {
        {2, 2, 4, 0},    {3, 2, 5, 0},    {4, 3, 7, 1},    {5, 4, 8, 1},    {6, 5, 10, 1},
        {7, 5, 11, 2},   {8, 7, 13, 2},   {9, 7, 14, 2},   {10, 8, 16, 3},  {11, 9, 18, 3},
        {12, 10, 19, 3}, {13, 10, 21, 4}, {14, 11, 22, 4}, {15, 12, 24, 4}, {16, 13, 25, 5},
        {17, 14, 27, 5}, {18, 14, 28, 5},
    };
    const std::string file = findConsoleFontFile();
    for (const auto& row : table) {
        SdlFont font;
        ASSERT_TRUE(font.open(file, row[0])) << font.error();
        const SdlFontMetrics& m = font.metrics();
        EXPECT_EQ(m.cellWidth, row[1]) << row[0] << " points";
        EXPECT_EQ(m.cellHeight, row[2]) << row[0] << " points";
        EXPECT_EQ(m.descender, row[3]) << row[0] << " points";
    }
}

TEST(SdlFont, AMissingFileIsAnErrorNotACrash) {
    SdlFont font;
    EXPECT_FALSE(font.open("/nonexistent/marblisk-font.ttf", 11));
    EXPECT_FALSE(font.isOpen());
    EXPECT_NE(font.error().find("/nonexistent/marblisk-font.ttf"), std::string::npos);
    EXPECT_TRUE(font.buildGlyphs().empty());
}

TEST(SdlFont, TheFaceHasAGlyphForEveryCellByte) {
    SdlFont font;
    ASSERT_TRUE(font.open(findConsoleFontFile(), 11));
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_TRUE(font.hasGlyph(cp437ToUnicode(static_cast<uint8_t>(byte)))) << "byte " << byte;
}

TEST(SdlFont, GlyphsSitInTheirCellSoLinesJoin) {
    const std::string file = findConsoleFontFile();
    for (int points : {2, 6, 11, 14, 18}) {
        SdlFont font;
        ASSERT_TRUE(font.open(file, points));
        const GlyphSet glyphs = font.buildGlyphs();
        const int w = glyphs.cellWidth(), h = glyphs.cellHeight();
        ASSERT_EQ(w, font.metrics().cellWidth);
        ASSERT_EQ(h, font.metrics().cellHeight);
        SCOPED_TRACE(testing::Message() << points << " points");

        // The full block covers the whole cell: no gap between rows or columns.
        EXPECT_EQ(inkedPixels(glyphs, 219, 0, h - 1, 0, w - 1), w * h);
        // The double horizontal line runs from the first to the last column.
        // (The smallest sizes draw lines faintly: any ink counts.)
        EXPECT_GT(inkedPixels(glyphs, 205, 0, h - 1, 0, 0, 0), 0);
        EXPECT_GT(inkedPixels(glyphs, 205, 0, h - 1, w - 1, w - 1, 0), 0);
        // The vertical line reaches the top and the bottom pixel row.
        EXPECT_GT(inkedPixels(glyphs, 179, 0, 0, 0, w - 1, 0), 0);
        EXPECT_GT(inkedPixels(glyphs, 179, h - 1, h - 1, 0, w - 1, 0), 0);
        // Blank bytes draw nothing.
        for (uint8_t blank : {uint8_t(0), uint8_t(' '), uint8_t(255)})
            EXPECT_EQ(inkedPixels(glyphs, blank, 0, h - 1, 0, w - 1, 0), 0) << int(blank);
        if (points >= 6) {
            // The underscore of the cursor lies in the lower half of the
            // cell; a digit has ink in the upper half.
            EXPECT_EQ(inkedPixels(glyphs, '_', 0, h / 2, 0, w - 1), 0);
            EXPECT_GT(inkedPixels(glyphs, '_', h / 2 + 1, h - 1, 0, w - 1), 0);
            EXPECT_GT(inkedPixels(glyphs, '0', 0, h / 2, 0, w - 1), 0);
            EXPECT_GT(inkedPixels(glyphs, 0x19, 0, h - 1, 0, w - 1), 0);
        }
    }
}
