#pragma once
// The IBM PC code page 437 as the screen shows it: every byte of a cell is
// drawn as the glyph that the PC text mode showed for it, control bytes
// included (0x19 is the downward arrow of the hint mark, 205 the double
// horizontal line of the rules, 174 and 175 the guillemets of fitted texts).

#include <cstdint>

// The Unicode code point of the glyph for one cell byte. Byte 0 and 255 are
// blank cells (0x20 and U+00A0).
char32_t cp437ToUnicode(uint8_t byte);
