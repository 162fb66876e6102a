#pragma once
// A canvas that lays its children out in a grid of cells from its upper left
// corner. A column is as wide as the widest minimum width of the children
// placed in it alone (a cell without such a child: the default cell width),
// a row as high as the highest minimum height; each child is sized to its
// cells. The canvas's minimum size is the sum of its columns and rows. The
// layout is redone whenever the canvas changes size, a child's minimum size
// changes, or a child is added or removed.

#include <vector>

#include "platform/core/IWindow.h"

class IMultiCellCanvas : public IWindow {
public:
    IMultiCellCanvas(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect = {},
                     uint32_t style = WS_VISIBLE | WS_CLIPCHILDREN);
    ~IMultiCellCanvas() override;

    // Columns and rows count from 1.
    IMultiCellCanvas& addToCell(IWindow* window, int32_t column, int32_t row, int32_t columnRange = 1,
                                int32_t rowRange = 1);
    IMultiCellCanvas& removeFromCell(IWindow* window);

    // The size of a column or row that holds no child (for every canvas).
    static void setDefaultCell(const ISize& size);
    static ISize defaultCell();

    ISize minimumSize() const override;
    // Lays the children out again.
    void layout();

protected:
    void sizeChanged(const ISize& oldSize) override;
    void childLayoutChanged(IWindow* child) override;

private:
    struct Cell {
        IWindow* window;
        int32_t column, row, columnRange, rowRange;
    };
    void placeCells();
    void measure(std::vector<int32_t>& widths, std::vector<int32_t>& heights) const;
    std::vector<Cell> cells_;
    bool layingOut_ = false;
    bool relayout_ = false;
};
