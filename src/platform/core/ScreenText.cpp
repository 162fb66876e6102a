/*
 * Turns the marks that drawing leaves on a backing surface back into text cells. readCell maps a
 * 1-based cell to one surface pixel and reads the glyph mark there; the row functions string such
 * cells together, and screenText joins rows, attributes and overlays into one dump. The grid is
 * worked out from the window's font and size on each call, so it follows a resize or a font
 * change.
 */
#include "platform/core/ScreenText.h"

#include <array>
#include <cstdio>

#include "platform/core/Colors.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/CodePage437.h"
#include "platform/core/WindowCore.h"

static void collectTextWindows(IWindow* window, std::vector<IWindow*>& out);

TextGrid textGridOf(const IWindow& window) {
    FontMetrics f = window.font().metrics();
    ISize size = window.size();
    // A metric of zero would break the divisions below, so such a font gives an empty grid and the
    // row loops do nothing.
    if (f.averageCharWidth <= 0 || f.maxBaselineExtent <= 0) return {};
    // Integer division drops a partial cell: a width of 645 with 8-pixel characters gives 80
    // columns.
    return {size.width / f.averageCharWidth, size.height / f.maxBaselineExtent};
}

CellImage readCell(const IWindow& window, int32_t column, int32_t row) {
    CellImage cell;
    FontMetrics f = window.font().metrics();
    // Held until return, because the surface and the mark are still read after the placement is
    // found.
    DrawingLock lock;
    WindowCore::Placement place;
    if (!WindowCore::get().placementOf(&window, place)) return cell;
    // The cell's upper left pixel, y upward on the surface.
    int32_t x = place.origin.x + (column - 1) * f.averageCharWidth;
    // Rows count downwards while y counts upwards. With origin y 0, height 400 and 16-pixel cells,
    // row 1 gives 399 and row 2 gives 383.
    int32_t yTop = place.origin.y + window.size().height - (row - 1) * f.maxBaselineExtent - 1;
    // The surface counts its rows from the top: on one 400 high, 383 becomes 16.
    int32_t sy = place.surface->height() - 1 - yTop;
    const GlyphMark* mark = place.surface->mark(x, sy);
    if (!mark) return cell;
    // Read before the covered test, so a cell without a character still reports its pixel colour.
    cell.backgroundRgb = place.surface->pixel(x, sy);
    if (!(mark->flags & GlyphMark::covered)) return cell;
    cell.drawn = true;
    cell.aligned = mark->flags & GlyphMark::origin;
    cell.character = mark->character;
    cell.foreground = mark->foreground;
    cell.background = mark->background;
    int32_t fg = pcColorOfPmColor(cell.foreground), bg = pcColorOfPmColor(cell.background);
    // Background 1 with foreground 14 gives 1 * 16 + 14 = 30, which rowAttributes prints as 1E.
    cell.attribute = fg < 0 || bg < 0 ? -1 : (bg << 4) | fg;
    cell.hasOverlay = mark->flags & GlyphMark::overlaid;
    cell.overlay = mark->overlay;
    cell.overlayForeground = mark->overlayForeground;
    return cell;
}

// Writes one to four bytes: the lead byte's high bits tell the length, and each following byte
// carries six bits. U+2588 gives E2 96 88.
static void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

const char* cp437ToUtf8(uint8_t byte) {
    // Built once, on the first call. The strings are not changed afterwards, so the returned
    // pointers stay valid for as long as the table lives.
    static const auto table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) appendUtf8(t[b], b == 0 ? U' ' : cp437ToUnicode(uint8_t(b)));
        return t;
    }();
    return table[byte].c_str();
}

std::string rowCharacters(const IWindow& window, int32_t row) {
    std::string out;
    TextGrid grid = textGridOf(window);
    for (int32_t c = 1; c <= grid.columns; ++c) {
        CellImage cell = readCell(window, c, row);
        // drawn is tested first because an undrawn cell also has aligned false and would otherwise
        // show '?'.
        out += !cell.drawn ? " " : !cell.aligned ? "?" : cp437ToUtf8(cell.character);
    }
    return out;
}

std::string rowAttributes(const IWindow& window, int32_t row) {
    std::string out;
    TextGrid grid = textGridOf(window);
    char hex[12];
    for (int32_t c = 1; c <= grid.columns; ++c) {
        CellImage cell = readCell(window, c, row);
        // An undrawn cell also has attribute -1, so this test must come before the one for unknown
        // colours.
        if (!cell.drawn) {
            out += "..";
        } else if (cell.attribute < 0) {
            out += "??";
        } else {
            // The zero padding keeps two characters per cell, so column c starts at offset 2 * (c
            // - 1).
            std::snprintf(hex, sizeof hex, "%02X", unsigned(cell.attribute));
            out += hex;
        }
    }
    return out;
}

std::string screenText(const IWindow& window) {
    TextGrid grid = textGridOf(window);
    std::string out = "screen " + std::to_string(grid.columns) + "x" + std::to_string(grid.rows) + "\n";
    for (int32_t r = 1; r <= grid.rows; ++r) out += rowCharacters(window, r) + "\n";
    out += "attributes\n";
    for (int32_t r = 1; r <= grid.rows; ++r) out += rowAttributes(window, r) + "\n";
    for (int32_t r = 1; r <= grid.rows; ++r) {
        for (int32_t c = 1; c <= grid.columns; ++c) {
            CellImage cell = readCell(window, c, r);
            if (!cell.hasOverlay) continue;
            int32_t fg = pcColorOfPmColor(cell.overlayForeground);
            char line[64];
            std::snprintf(line, sizeof line, "overlay %d %d ", int(c), int(r));
            out += line;
            out += cp437ToUtf8(cell.overlay);
            std::snprintf(line, sizeof line, " %c\n", fg < 0 ? '?' : "0123456789ABCDEF"[fg]);
            out += line;
        }
    }
    return out;
}

IWindow* textWindowOf(IWindow* root) {
    std::vector<IWindow*> windows;
    collectTextWindows(root, windows);
    return windows.empty() ? nullptr : windows.front();
}

// Adds a window before its children, depth first, so the front of the list is what textWindowOf
// returns. A window without a font or room for a cell is left out, but its children are still
// visited. window must not be null.
static void collectTextWindows(IWindow* window, std::vector<IWindow*>& out) {
    if (window->hasFont() && textGridOf(*window).columns > 0 && textGridOf(*window).rows > 0) out.push_back(window);
    for (IWindow* child : window->children()) collectTextWindows(child, out);
}

std::string screenTextOfAll() {
    std::string out;
    for (IFrameWindow* frame : WindowCore::get().frames()) {
        std::vector<IWindow*> windows;
        collectTextWindows(frame, windows);
        for (IWindow* w : windows) out += screenText(*w);
    }
    return out;
}
