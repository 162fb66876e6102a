// The cell window's construction, its cursor and blink, and click positions.

#include "console/CellWindow.h"

#include "common/InternalCheck.h"
#include "console/MemberCalls.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/IFont.h"
#include "platform/core/WindowLookup.h"

CellWindow* theScreen = nullptr;

namespace {
constexpr const char* fontFace = "System VIO";
}  // namespace

CellWindow::CellWindow(uint32_t windowId, IWindow* parent, IWindow* owner)
    : GraphicListCanvas(windowId, parent, owner, IRectangle(), WS_VISIBLE | WS_CLIPSIBLINGS | WS_SYNCPAINT),
      paintPart_(*this),
      resizePart_(*this),
      commandPart_(*this) {
    heldPS = nullptr;
    attribute = 0x70;
    const IFont font(fontFace, defaultPointSize, true, false);
    setFont(font);
    columns = 80;
    columnCap = 80;
    rows = 25;
    cellWidth = font.averageCharWidth();
    cellHeight = font.maxBaselineExtent();
    descender = font.maxDescender();
    pointSize = font.pointSize();
    applyGridSize(ISize(cellWidth * columns, cellHeight * rows));
    paintPart_.handleEventsFor(this);
    resizePart_.handleEventsFor(this);
    if (IWindow* client = clientOf(this)) {
        resizePart_.handleEventsFor(client);
        commandPart_.handleEventsFor(client);
    }
    cursorRow = cursorColumn = 1;
    cursorMode = CursorMode::UNDERLINE;
    cursorDrawn = 0;
    paintSuppressed = 0;
}

CellWindow::~CellWindow() {
    blinkTimer.stop();
}

void CellWindow::setCursor(int32_t column, int32_t row) {
    DrawingLock lock;
    cursorColumn = column;
    cursorRow = row;
    eraseCursor();
    if (cursorMode != CursorMode::OFF && !isTimerStarted(blinkTimer))
        blinkTimer.start(timerMemberCall(*this, &CellWindow::blinkCursor), blinkIntervalMs);
}

void CellWindow::setCursorMode(CursorMode mode) {
    if (mode == CursorMode::OFF)
        blinkTimer.stop();
    cursorMode = mode;
    setCursor(cursorColumn, cursorRow);
}

void CellWindow::eraseCursor() {
    DrawingLock lock;
    if (cursorDrawn && (drawnColumn != cursorColumn || drawnRow != cursorRow)) {
        const int32_t index = (drawnRow - 1) * columns + (drawnColumn - 1);
        if (drawnColumn >= 1 && drawnColumn <= columns && drawnRow >= 1 && drawnRow <= rows) {
            markDirty(index, index);
            flushDirty();
        }
        cursorDrawn = 0;
    }
}

void CellWindow::blinkCursor() {
    DrawingLock lock;
    eraseCursor();
    blinkPhase = 1 - blinkPhase;
    const bool onGrid = cursorColumn >= 1 && cursorColumn <= columns && cursorRow >= 1 && cursorRow <= rows;
    if (!onGrid) {
        // A cursor outside the grid is not drawn.
        cursorDrawn = 0;
        return;
    }
    const bool visible = blinkPhase == 1;
    const int32_t index = (cursorRow - 1) * columns + (cursorColumn - 1);
    const int32_t cell = attrs[index];
    HPS ps = WinGetPS(this);
    GpiSetMix(ps, FM_OVERPAINT);
    GpiSetBackMix(ps, visible && cursorMode == CursorMode::UNDERLINE ? BM_LEAVEALONE : BM_OVERPAINT);
    const char character = visible && cursorMode == CursorMode::UNDERLINE ? '_' : static_cast<char>(chars[index]);
    if (visible && cursorMode == CursorMode::BLOCK) {
        GpiSetColor(ps, pcColorToPmColor(cell >> 4));
        GpiSetBackColor(ps, pcColorToPmColor(cell & 0x0F));
    } else {
        GpiSetColor(ps, pcColorToPmColor(cell & 0x0F));
        GpiSetBackColor(ps, pcColorToPmColor(cell >> 4));
    }
    GpiCharStringAt(ps, IPoint((cursorColumn - 1) * cellWidth, (rows - cursorRow) * cellHeight + descender), 1,
                    &character);
    WinReleasePS(ps);
    cursorDrawn = blinkPhase;
    drawnColumn = cursorColumn;
    drawnRow = cursorRow;
}

void CellWindow::cellAt(const IMouseClickEvent& event, int32_t& column, int32_t& row) const {
    const IPoint position = event.mousePosition();
    column = position.x / cellWidth + 1;
    row = rows - position.y / cellHeight;
}
