// The four region operations: part of the grid moves by one row or one
// column, in both planes and in the pixels on the screen. The vacated row or
// column keeps its old cells; the caller writes the new ones.

#include "console/CellWindow.h"

#include "platform/core/DrawingLock.h"
#include "platform/core/PresentationSpace.h"

#include <cstring>

namespace {

// A region clipped to the grid, so no plane access leaves it.
struct Region {
    int32_t r1, c1, r2, c2;
    bool empty;
};

Region clipRegion(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t rows, int32_t columns) {
    Region g{r1 < 0 ? 0 : r1, c1 < 0 ? 0 : c1, r2 >= rows ? rows - 1 : r2, c2 >= columns ? columns - 1 : c2, false};
    g.empty = g.r1 > g.r2 || g.c1 > g.c2;
    return g;
}

}  // namespace

void CellWindow::moveRows(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t direction) {
    const Region g = clipRegion(r1, c1, r2, c2, rows, columns);
    if (g.empty || g.r1 >= g.r2)
        return;
    const size_t width = static_cast<size_t>(g.c2 - g.c1 + 1);
    if (direction > 0) {
        // Down: copied from the bottom up, so no source row is overwritten
        // before it has moved.
        for (int32_t r = g.r2; r > g.r1; --r) {
            const int32_t to = r * columns + g.c1;
            const int32_t from = (r - 1) * columns + g.c1;
            std::memmove(chars + to, chars + from, width);
            std::memmove(attrs + to, attrs + from, width);
        }
    } else {
        for (int32_t r = g.r1; r < g.r2; ++r) {
            const int32_t to = r * columns + g.c1;
            const int32_t from = (r + 1) * columns + g.c1;
            std::memmove(chars + to, chars + from, width);
            std::memmove(attrs + to, attrs + from, width);
        }
    }
}

void CellWindow::moveColumns(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t direction) {
    const Region g = clipRegion(r1, c1, r2, c2, rows, columns);
    if (g.empty || g.c1 >= g.c2)
        return;
    const size_t width = static_cast<size_t>(g.c2 - g.c1);
    for (int32_t r = g.r1; r <= g.r2; ++r) {
        const int32_t left = r * columns + g.c1;
        if (direction > 0) {
            std::memmove(chars + left + 1, chars + left, width);
            std::memmove(attrs + left + 1, attrs + left, width);
        } else {
            std::memmove(chars + left, chars + left + 1, width);
            std::memmove(attrs + left, attrs + left + 1, width);
        }
    }
}

void CellWindow::insertLine(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    DrawingLock lock;
    moveRows(r1, c1, r2, c2, 1);
    scrollRegion(r1, c1, r2, c2, 0, -cellHeight);
}

void CellWindow::deleteLine(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    DrawingLock lock;
    moveRows(r1, c1, r2, c2, -1);
    scrollRegion(r1, c1, r2, c2, 0, cellHeight);
}

void CellWindow::insertChar(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    DrawingLock lock;
    moveColumns(r1, c1, r2, c2, 1);
    scrollRegion(r1, c1, r2, c2, cellWidth, 0);
}

void CellWindow::deleteChar(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    DrawingLock lock;
    moveColumns(r1, c1, r2, c2, -1);
    scrollRegion(r1, c1, r2, c2, -cellWidth, 0);
}

void CellWindow::scrollRegion(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t dx, int32_t dy) {
    // The region's rectangle is both the scroll and the clip rectangle, so
    // nothing outside it changes; the vacated strip keeps its pixels.
    const IRectangle region(c1 * cellWidth, (rows - r2 - 1) * cellHeight, (c2 + 1) * cellWidth, (rows - r1) * cellHeight);
    WinScrollWindow(this, dx, dy, &region, &region);
}
