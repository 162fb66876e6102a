#pragma once
// Cell attributes and cursor modes of the cell window.
//
// An Attribute is one byte: the low nibble is the foreground, the high nibble
// the background, each a PC text colour 0..15 of the standard text-mode
// palette. So 0x70 is black on pale grey and 0x1F white on dark blue.

#include <cstdint>

using Attribute = uint8_t;

// The PM colour index of a PC text colour (only the low four bits count).
int32_t pcColorToPmColor(int32_t textColor);

enum class CursorMode : uint8_t {
    OFF = 0,        // no blinking; the blink timer is stopped
    UNDERLINE = 1,  // visible phase: an underscore over the cell
    BLOCK = 2,      // visible phase: the cell in swapped colours
};

// Bytes inside a text written with CellWindow::writeMarkup that store nothing
// and switch the attribute to one of the settings' four colour attributes.
inline constexpr char MARK_SOFT = 7;
inline constexpr char MARK_HIGHLIGHTED = 8;
inline constexpr char MARK_NORMAL = 9;
inline constexpr char MARK_REVERSE = 11;

// The process-wide blink phase: 1 while the cursor image is shown.
extern int32_t blinkPhase;
