#pragma once
// The help viewer: one help panel shown in a framed box over the screen. It
// takes every key while it is open, so the Escape that closes it never
// reaches the screen below. It lays itself out as cells (character and
// attribute), which the back end draws with the screen's glyphs; the cells
// below are never changed, so closing it only shows the screen again.

#include "platform/core/InputInjection.h"
#include "platform/core/HelpFile.h"

#include <cstdint>
#include <string>
#include <vector>

class HelpViewer {
public:
    // Attributes of the box (text colour in the low nibble, background in
    // the high one, as the screen's cells).
    static constexpr uint8_t textAttribute = 0x70;    // black on pale grey
    static constexpr uint8_t headingAttribute = 0x71; // dark blue on pale grey
    static constexpr uint8_t titleAttribute = 0x1F;   // white on dark blue

    // Opens the viewer on a panel. A panel that the file lacks (or a file
    // that could not be read) shows a line saying so.
    void open(const HelpFile& file, int panelNumber);
    void close() { shown = false; }
    bool isOpen() const { return shown; }
    int panelNumber() const { return number; }

    // One key stroke: scrolls, or closes on Escape (and on F1 again).
    // Releases and every other key are taken without effect. Returns true
    // while the viewer stays open.
    bool handleKey(const KeyStroke& key);

    // The cells of the box on a grid of the given size, cell (c, r) at
    // index r * columns + c; cells outside the box have attribute 0 and
    // character 0 and are not drawn (the screen shows through).
    struct Cell {
        uint8_t character = 0;
        uint8_t attribute = 0;
    };
    // Paging keys after it move by the box's text rows of this layout.
    std::vector<Cell> layout(int columns, int rows);

    // How many text rows the box shows on a grid of that many rows.
    static int visibleRows(int rows);

    // The 0x00RRGGBB of a text colour 0..15 of a cell attribute.
    static uint32_t rgbOfTextColour(int colour);

private:
    void scrollBy(int delta);

    bool shown = false;
    int number = 0;
    std::string title;
    std::vector<std::string> lines;
    int top = 0;
    int lastVisible = 1; // text rows of the last layout, for paging
};
