/*
 * Places child windows in a grid whose column and row sizes are derived from the children's
 * minimum sizes. Adding, removing, resizing and child changes all lead to layout, which measures
 * and places anew, so no sizes are stored between passes. The cell list holds plain window
 * pointers and is checked against the real children before a layout that follows a child change.
 */
#include "platform/core/IMultiCellCanvas.h"

#include <algorithm>

static ISize& defaultCellSize() {
    static ISize size{10, 10};
    return size;
}

void IMultiCellCanvas::setDefaultCell(const ISize& size) { defaultCellSize() = size; }
ISize IMultiCellCanvas::defaultCell() { return defaultCellSize(); }

IMultiCellCanvas::IMultiCellCanvas(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect, uint32_t style)
    : IWindow(id, parent, owner, rect, style) {}

IMultiCellCanvas::~IMultiCellCanvas() = default;

// The window must already be a child of this canvas, because childLayoutChanged drops cells whose
// window is not among the children. Null windows and positions below 1 are ignored, and ranges
// below 1 count as 1.
IMultiCellCanvas& IMultiCellCanvas::addToCell(IWindow* window, int32_t column, int32_t row, int32_t columnRange,
                                              int32_t rowRange) {
    if (!window || column < 1 || row < 1) return *this;
    // A window has one cell at most, so adding it again moves it.
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.window == window; }), cells_.end());
    cells_.push_back({window, column, row, std::max(1, columnRange), std::max(1, rowRange)});
    childLayoutChanged(window);
    return *this;
}

// The window remains a child and keeps its last place; the layout just stops moving it.
IMultiCellCanvas& IMultiCellCanvas::removeFromCell(IWindow* window) {
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.window == window; }), cells_.end());
    childLayoutChanged(window);
    return *this;
}

// Column widths and row heights: the largest minimum size of the children
// that fill one cell of it; a spanning child widens the last of its columns
// (rows) when those are too narrow for it.
void IMultiCellCanvas::measure(std::vector<int32_t>& widths, std::vector<int32_t>& heights) const {
    int32_t columns = 0, rows = 0;
    for (const Cell& c : cells_) {
        columns = std::max(columns, c.column + c.columnRange - 1);
        rows = std::max(rows, c.row + c.rowRange - 1);
    }
    // The mark -1 means no single-cell child has been seen, which keeps an empty column apart from
    // one whose child has minimum width 0.
    widths.assign(columns, -1);
    heights.assign(rows, -1);
    for (const Cell& c : cells_) {
        ISize m = c.window->minimumSize();
        if (c.columnRange == 1) widths[c.column - 1] = std::max(widths[c.column - 1], m.width);
        if (c.rowRange == 1) heights[c.row - 1] = std::max(heights[c.row - 1], m.height);
    }
    for (int32_t& w : widths) if (w < 0) w = defaultCellSize().width;
    for (int32_t& h : heights) if (h < 0) h = defaultCellSize().height;
    // Runs after the defaults are filled in, since a span is compared with final single-cell
    // sizes. With widths 30 and 10, a child over both that needs 60 is 20 short, so the second
    // column becomes 30.
    for (const Cell& c : cells_) {
        ISize m = c.window->minimumSize();
        int32_t w = 0, h = 0;
        for (int32_t i = 0; i < c.columnRange; ++i) w += widths[c.column - 1 + i];
        for (int32_t i = 0; i < c.rowRange; ++i) h += heights[c.row - 1 + i];
        if (w < m.width) widths[c.column + c.columnRange - 2] += m.width - w;
        if (h < m.height) heights[c.row + c.rowRange - 2] += m.height - h;
    }
}

ISize IMultiCellCanvas::minimumSize() const {
    std::vector<int32_t> widths, heights;
    measure(widths, heights);
    ISize sum;
    for (int32_t w : widths) sum.width += w;
    for (int32_t h : heights) sum.height += h;
    return sum;
}

void IMultiCellCanvas::layout() {
    if (layingOut_) {
        relayout_ = true;  // a child changed while being placed: once more
        return;
    }
    layingOut_ = true;
    // The limit of four ends the loop even when a child asks for another layout each time it is
    // placed.
    for (int pass = 0; pass < 4; ++pass) {
        relayout_ = false;
        placeCells();
        if (!relayout_) break;
    }
    layingOut_ = false;
}

void IMultiCellCanvas::placeCells() {
    std::vector<int32_t> widths, heights;
    measure(widths, heights);
    int32_t height = size().height;
    // Walks a copy because moving a child can come back through childLayoutChanged, which may
    // erase from cells_.
    for (const Cell& c : std::vector<Cell>(cells_)) {
        int32_t x = 0, top = 0, w = 0, h = 0;
        for (int32_t i = 0; i < c.column - 1; ++i) x += widths[i];
        for (int32_t i = 0; i < c.row - 1; ++i) top += heights[i];
        for (int32_t i = 0; i < c.columnRange; ++i) w += widths[c.column - 1 + i];
        for (int32_t i = 0; i < c.rowRange; ++i) h += heights[c.row - 1 + i];
        // Rows count from the top but y grows upwards. In a canvas 100 high, a row 30 high
        // starting 20 below the top spans y 50 to 80.
        c.window->moveSizeTo(IRectangle(x, height - top - h, x + w, height - top));
    }
}

void IMultiCellCanvas::sizeChanged(const ISize&) { layout(); }

void IMultiCellCanvas::childLayoutChanged(IWindow* child) {
    std::vector<IWindow*> kids = children();
    // Forgets windows that are no longer children before layout uses their pointers.
    cells_.erase(std::remove_if(cells_.begin(), cells_.end(),
                                [&](const Cell& c) { return std::find(kids.begin(), kids.end(), c.window) == kids.end(); }),
                 cells_.end());
    (void)child;
    layout();
}
