#pragma once
// Reading back what was drawn into a window as character cells. The cell
// size is the window's font (averageCharWidth x maxBaselineExtent); cell
// (column, row), 1-based from the upper left, is the box whose upper left
// pixel is ((column - 1) x width, window height - (row - 1) x height - 1).
//
// A whole screen as text (screenText), for comparing with an expected one:
//     screen 80x25
//     <one line per row: the characters, code page 437 shown as UTF-8>
//     attributes
//     <one line per row: two hex digits per cell, background then foreground
//      as PC text colours; ".." for a cell nothing was drawn in>
//     overlay <column> <row> <character> <foreground hex digit>   (per overlay)
// Cells never drawn show a blank; a cell covered by a box that does not start
// at the cell's corner shows '?'.

#include <cstdint>
#include <string>

class IWindow;

struct CellImage {
    bool drawn = false;       // a character box covers the cell's corner
    bool aligned = false;     // ... and starts there
    uint8_t character = 0;
    int32_t foreground = 0;   // colour indexes
    int32_t background = 0;
    // PC text attribute: background << 4 | foreground, or -1 when a colour
    // is not one of the sixteen text colours.
    int32_t attribute = -1;
    bool hasOverlay = false;  // a glyph laid over with BM_LEAVEALONE
    uint8_t overlay = 0;
    int32_t overlayForeground = 0;
    uint32_t backgroundRgb = 0;  // the pixel at the cell's corner
};

struct TextGrid {
    int32_t columns = 0;
    int32_t rows = 0;
};

TextGrid textGridOf(const IWindow& window);
CellImage readCell(const IWindow& window, int32_t column, int32_t row);

// One row's characters as UTF-8 (no line end).
std::string rowCharacters(const IWindow& window, int32_t row);
// One row's attributes, two hex digits per cell.
std::string rowAttributes(const IWindow& window, int32_t row);
// The whole screen in the format above.
std::string screenText(const IWindow& window);
// Every window of every frame that has a font set, one screen after another.
std::string screenTextOfAll();

// The first window at or below root that has a font set and room for at
// least one cell: the window a script's cell positions refer to.
IWindow* textWindowOf(IWindow* root);

// The UTF-8 form of a code page 437 glyph (byte 0 shows as a blank).
const char* cp437ToUtf8(uint8_t byte);
