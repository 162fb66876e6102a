#pragma once
// The window system's colour indexes and the RGB value each one shows.
// Presentation spaces draw with these indexes (GpiSetColor,
// GpiSetBackColor); the backing surface holds the RGB values.

#include <cstdint>

inline constexpr int32_t CLR_DEFAULT = -3;  // the foreground default: CLR_NEUTRAL
inline constexpr int32_t CLR_WHITE = -2;
inline constexpr int32_t CLR_BLACK = -1;
inline constexpr int32_t CLR_BACKGROUND = 0;  // white
inline constexpr int32_t CLR_BLUE = 1;
inline constexpr int32_t CLR_RED = 2;
inline constexpr int32_t CLR_PINK = 3;
inline constexpr int32_t CLR_GREEN = 4;
inline constexpr int32_t CLR_CYAN = 5;
inline constexpr int32_t CLR_YELLOW = 6;
inline constexpr int32_t CLR_NEUTRAL = 7;  // black
inline constexpr int32_t CLR_DARKGRAY = 8;
inline constexpr int32_t CLR_DARKBLUE = 9;
inline constexpr int32_t CLR_DARKRED = 10;
inline constexpr int32_t CLR_DARKPINK = 11;
inline constexpr int32_t CLR_DARKGREEN = 12;
inline constexpr int32_t CLR_DARKCYAN = 13;
inline constexpr int32_t CLR_BROWN = 14;
inline constexpr int32_t CLR_PALEGRAY = 15;

// 0x00RRGGBB of a colour index; an unknown index shows black.
uint32_t pmColorToRgb(int32_t colorIndex);

// The PC text colour (0..15) whose standard palette entry is the colour with
// this index, or -1 for CLR_DEFAULT, CLR_BACKGROUND, CLR_NEUTRAL and unknown
// indexes. Used to read a drawn screen back as text attributes.
int32_t pcColorOfPmColor(int32_t colorIndex);

// The colour index that shows this RGB value among the sixteen colours of
// the PC text palette, or CLR_DEFAULT when none does.
int32_t pmColorOfRgb(uint32_t rgb);
