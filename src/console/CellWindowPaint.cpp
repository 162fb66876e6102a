// Painting the cell window: whole-window paints, repaints of the dirty
// range, and a held presentation space for batches of writes. Rows are drawn
// as runs of equal attribute, one string per run.

#include "console/CellWindow.h"

#include "common/InternalCheck.h"
#include "platform/core/DrawingLock.h"

void CellWindow::drawRowRuns(HPS ps, int32_t row, int32_t x, int32_t first, int32_t last, int32_t& runAttribute,
                             int32_t& start) {
    GpiMove(ps, IPoint(x, (rows - 1 - row) * cellHeight + descender));
    start = first;
    for (int32_t j = first; j <= last; ++j) {
        if (attrs[j] != runAttribute) {
            GpiSetColor(ps, pcColorToPmColor(runAttribute & 0x0F));
            GpiSetBackColor(ps, pcColorToPmColor(runAttribute >> 4));
            GpiCharString(ps, j - start, reinterpret_cast<const char*>(chars + start));
            start = j;
            runAttribute = attrs[j];
        }
    }
    GpiSetColor(ps, pcColorToPmColor(runAttribute & 0x0F));
    GpiSetBackColor(ps, pcColorToPmColor(runAttribute >> 4));
    GpiCharString(ps, last - start + 1, reinterpret_cast<const char*>(chars + start));
}

bool CellWindow::paintWindow(IPaintEvent&) {
    // While suppressed the window stays invalid, so the request comes again
    // once painting resumes.
    if (paintSuppressed)
        return true;
    DrawingLock lock;
    HPS ps = WinBeginPaint(this);
    GpiSetMix(ps, FM_OVERPAINT);
    GpiSetBackMix(ps, BM_OVERPAINT);
    // The run state is local, so a paint never disturbs a worker's repaint.
    int32_t runAttribute = attrs[0];
    int32_t start = 0;
    for (int32_t i = 0; i < rows; ++i)
        drawRowRuns(ps, i, 0, i * columns, i * columns + columns - 1, runAttribute, start);
    WinEndPaint(ps);
    return true;
}

void CellWindow::flushDirty() {
    DrawingLock lock;
    const int32_t gridEnd = rows * columns - 1;
    if (lastIndex < firstIndex || lastIndex < 0 || firstIndex > gridEnd)
        return;
    // A range that starts before the grid is drawn from the grid's start.
    int32_t fromIndex = firstIndex < 0 ? 0 : firstIndex;
    const int32_t toIndex = lastIndex > gridEnd ? gridEnd : lastIndex;
    HPS ps = heldPS;
    if (ps == nullptr) {
        ps = WinGetPS(this);
        GpiSetMix(ps, FM_OVERPAINT);
        GpiSetBackMix(ps, BM_OVERPAINT);
    }
    int32_t runAttribute = attrs[fromIndex];
    const int32_t fromRow = fromIndex / columns;
    const int32_t toRow = toIndex / columns;
    for (int32_t row = fromRow; row <= toRow; ++row) {
        const int32_t first = row == fromRow ? fromIndex : row * columns;
        const int32_t last = row == toRow ? toIndex : row * columns + columns - 1;
        runEnd = last;
        drawRowRuns(ps, row, (first - row * columns) * cellWidth, first, last, runAttribute, runStart);
    }
    if (ps != heldPS)
        WinReleasePS(ps);
}

void CellWindow::acquirePS() {
    MARBLISK_CHECK(heldPS == nullptr, "0", __LINE__);
    HPS ps = WinGetPS(this);
    GpiSetMix(ps, FM_OVERPAINT);
    GpiSetBackMix(ps, BM_OVERPAINT);
    heldPS = ps;
}

void CellWindow::releasePS() {
    MARBLISK_CHECK(heldPS != nullptr, "0", __LINE__);
    WinReleasePS(heldPS);
    heldPS = nullptr;
}
