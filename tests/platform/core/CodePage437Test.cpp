/*
 * Checks cp437ToUnicode in two ways: chosen bytes against their exact code points, then the whole
 * byte range for printable ASCII mapping to itself and for repeated glyphs.
 */
#include "platform/core/CodePage437.h"

#include <gtest/gtest.h>

#include <set>

TEST(CodePage437, GlyphsTheScreensRelyOn) {
    struct Case {
        uint8_t byte;
        char32_t glyph;
        const char* what;
    } const cases[] = {
        {0x00, 0x0020, "an unwritten cell is blank"},
        {0x19, 0x2193, "the hint mark's downward arrow"},
        {0x0F, 0x263C, "the status row's mouse indicator"},
        {0x7F, 0x2302, "house"},
        {174, 0x00AB, "left guillemet of a fitted text"},
        {175, 0x00BB, "right guillemet of a fitted text"},
        {196, 0x2500, "single horizontal line"},
        {205, 0x2550, "double horizontal line of a rule"},
        {179, 0x2502, "single vertical line"},
        {186, 0x2551, "double vertical line"},
        {201, 0x2554, "double upper left corner"},
        {188, 0x255D, "double lower right corner"},
        {219, 0x2588, "full block"},
        {176, 0x2591, "light shade"},
        {0x18, 0x2191, "up arrow"},
        {0x1A, 0x2192, "right arrow"},
        {0x1B, 0x2190, "left arrow"},
        {0x80, 0x00C7, "first accented letter"},
        {0xE1, 0x00DF, "sharp s"},
        {0xFE, 0x25A0, "black square"},
        {0xFF, 0x00A0, "last byte is a blank"},
    };
    // The cast to int prints the byte as a number; a uint8_t would be streamed as a character.
    for (const Case& c : cases)
        EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << c.what << " (byte " << int(c.byte) << ")";
}

TEST(CodePage437, PrintableAsciiIsItselfAndNoGlyphIsUsedTwice) {
    // Stops short of 0x7F, which is the house glyph here and not its ASCII control character.
    for (int byte = 0x20; byte < 0x7F; ++byte)
        EXPECT_EQ(cp437ToUnicode(static_cast<uint8_t>(byte)), static_cast<char32_t>(byte));

    // Byte 0 shares the blank with the space; every other byte has a glyph
    // of its own, so a slip in the table shows up as a duplicate.
    std::set<char32_t> seen;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    // Byte 0 is skipped, as its U+0020 would be reported as a repeat at byte 0x20.
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_TRUE(seen.insert(cp437ToUnicode(static_cast<uint8_t>(byte))).second)
            << "byte " << byte << " repeats U+" << std::hex << uint32_t(cp437ToUnicode(byte));
}
