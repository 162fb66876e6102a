/*
 * Shows one help panel as a framed, scrollable box of character cells. open copies the panel's
 * title and lines, so the help file is not needed afterwards; handleKey moves the first visible
 * line or closes the box; layout turns that state into cells for a grid. Scrolling depends on
 * layout, which records how many text rows fit: paging and the scroll limit use that count until
 * the next layout.
 */
#include "platform/core/HelpViewer.h"

#include <algorithm>

namespace {

// Box drawing bytes of the code page the screen shows.
constexpr uint8_t cornerTopLeft = 201, cornerTopRight = 187, cornerBottomLeft = 200,
                  cornerBottomRight = 188, lineHorizontal = 205, lineVertical = 186;

constexpr const char* footer = " Esc-Close  \x18\x19 PgUp PgDn Home End-Scroll ";

} // namespace

void HelpViewer::open(const HelpFile& file, int panelNumber) {
    shown = true;
    number = panelNumber;
    top = 0;
    lines.clear();
    if (const HelpPanelText* panel = file.panel(panelNumber)) {
        title = panel->title;
        lines = panel->lines;
    } else {
        title = "Help";
        lines.push_back("Help panel " + std::to_string(panelNumber) + " is not available.");
        if (!file.error().empty()) lines.push_back(file.error());
    }
}

uint32_t HelpViewer::rgbOfTextColour(int colour) {
    static const uint32_t palette[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xCCCCCC,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // The mask keeps the index within the table and lets a whole attribute be passed: 0x71 picks
    // entry 1, its low nibble.
    return palette[colour & 0x0F];
}

int HelpViewer::visibleRows(int rows) {
    // The box leaves one row of the screen above and below it, and has a
    // frame row at its top and bottom.
    return std::max(rows - 4, 1);
}

void HelpViewer::scrollBy(int delta) {
    // The limit keeps the last page full: 30 lines with 21 rows shown let top reach 9. Text
    // shorter than the box gives 0, so it does not scroll.
    const int maxTop = std::max(static_cast<int>(lines.size()) - lastVisible, 0);
    top = std::clamp(top + delta, 0, maxTop);
}

bool HelpViewer::handleKey(const KeyStroke& key) {
    using Key = KeyStroke::Key;
    if (!shown) return false;
    if (key.release) return true;
    // The keypad's cursor keys count when Num Lock is off.
    Key k = key.key;
    if (!key.numLock) {
        switch (k) {
        case Key::keypad8: k = Key::up; break;
        case Key::keypad2: k = Key::down; break;
        case Key::keypad9: k = Key::pageUp; break;
        case Key::keypad3: k = Key::pageDown; break;
        case Key::keypad7: k = Key::home; break;
        case Key::keypad1: k = Key::end; break;
        default: break;
        }
    }
    switch (k) {
    case Key::escape:
    case Key::f1: shown = false; return false;
    case Key::up: scrollBy(-1); break;
    case Key::down: scrollBy(1); break;
    case Key::pageUp: scrollBy(-lastVisible); break;
    case Key::pageDown: scrollBy(lastVisible); break;
    case Key::home: top = 0; break;
    // The full line count overshoots on purpose; scrollBy cuts it back to the start of the last
    // page.
    case Key::end: scrollBy(static_cast<int>(lines.size())); break;
    default: break;
    }
    return true;
}

std::vector<HelpViewer::Cell> HelpViewer::layout(int columns, int rows) {
    std::vector<Cell> cells(static_cast<size_t>(std::max(columns, 0)) * std::max(rows, 0));
    // Three rows are the least that hold the frame and the one text row visibleRows grants at
    // minimum.
    if (!shown || columns < 4 || rows < 3) return cells;

    // The box is as wide as the widest line (and the footer) allows, within
    // the grid less one column each side.
    size_t widest = std::string(footer).size();
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    // Two columns beyond the widest line leave a blank on each side. On 80 columns a line of 60
    // gives inner 62, a box of 64 and left 8; a line of 100 is held to inner 76.
    const int inner = std::min(static_cast<int>(widest) + 2, columns - 2 - (columns >= 6 ? 2 : 0));
    const int boxWidth = inner + 2;
    const int left = (columns - boxWidth) / 2;
    // The box shrinks to short text: on 25 rows visibleRows allows 21, but a panel of 5 lines
    // takes 5, giving a box 7 high from row 9.
    const int visible = std::min(visibleRows(rows), std::max(static_cast<int>(lines.size()), 1));
    const int boxHeight = visible + 2;
    const int boxTop = std::max((rows - boxHeight) / 2, 0);
    lastVisible = visible;
    const int firstLine = std::min(top, std::max(static_cast<int>(lines.size()) - visible, 0));

    auto put = [&](int c, int r, uint8_t ch, uint8_t attribute) {
        if (c < 0 || c >= columns || r < 0 || r >= rows) return;
        cells[static_cast<size_t>(r) * columns + c] = Cell{ch, attribute};
    };
    auto putText = [&](int c, int r, const std::string& text, int width, uint8_t attribute) {
        for (int i = 0; i < width; ++i)
            put(c + i, r, i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ', attribute);
    };

    const int bottom = boxTop + boxHeight - 1;
    put(left, boxTop, cornerTopLeft, textAttribute);
    put(left + boxWidth - 1, boxTop, cornerTopRight, textAttribute);
    put(left, bottom, cornerBottomLeft, textAttribute);
    put(left + boxWidth - 1, bottom, cornerBottomRight, textAttribute);
    for (int c = left + 1; c < left + boxWidth - 1; ++c) {
        put(c, boxTop, lineHorizontal, textAttribute);
        put(c, bottom, lineHorizontal, textAttribute);
    }
    const std::string heading = " " + title + " ";
    // Cutting to inner - 2 leaves a piece of the frame line between the text and each corner.
    putText(left + 2, boxTop, heading.substr(0, std::max(inner - 2, 0)),
            std::min(static_cast<int>(heading.size()), std::max(inner - 2, 0)), titleAttribute);
    const std::string foot = footer;
    const int footWidth = std::min(static_cast<int>(foot.size()), std::max(inner - 2, 0));
    putText(left + boxWidth - 2 - footWidth, bottom, foot, footWidth, textAttribute);

    for (int i = 0; i < visible; ++i) {
        const int r = boxTop + 1 + i;
        put(left, r, lineVertical, textAttribute);
        put(left + boxWidth - 1, r, lineVertical, textAttribute);
        const int index = firstLine + i;
        std::string text = index < static_cast<int>(lines.size()) ? lines[index] : std::string();
        uint8_t attribute = textAttribute;
        if (text.rfind("= ", 0) == 0) {
            text = text.substr(2);
            attribute = headingAttribute;
        }
        putText(left + 1, r, " " + text, inner, attribute);
    }
    // Scroll marks on the frame when there is more above or below.
    if (firstLine > 0) put(left + boxWidth - 1, boxTop + 1, 0x18, textAttribute);
    // When the box has a single text row both marks fall on the same cell, and this one replaces
    // the upward mark.
    if (firstLine + visible < static_cast<int>(lines.size())) put(left + boxWidth - 1, bottom - 1, 0x19, textAttribute);
    return cells;
}
