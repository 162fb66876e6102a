// The grid, the font and the frame kept in step: choosing the font size,
// snapping pixel sizes to whole cells within the grid limits, fitting and
// placing the frame, remembering where it stood in settings.framePlacement,
// answering size changes and the close command.

#include "console/CellWindow.h"

#include "console/LayoutMode.h"
#include "platform/core/IFont.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/WindowLookup.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char* fontFace = "System VIO";
constexpr int32_t smallestFont = 2;
constexpr int32_t largestFont = 18;

IRectangle toRectangle(const PlacementArea& a) {
    return IRectangle(a.minX, a.minY, a.maxX, a.maxY);
}

void storeArea(PlacementArea& a, const IRectangle& r) {
    a.minX = r.minX;
    a.minY = r.minY;
    a.maxX = r.maxX;
    a.maxY = r.maxY;
}

// Half the sum, truncated toward zero, without overflow.
int64_t midpoint(int32_t a, int32_t b) {
    return (int64_t{a} + b) / 2;
}

bool isAllZero(const PlacementArea& a) {
    return a.minX == 0 && a.minY == 0 && a.maxX == 0 && a.maxY == 0;
}

void storePosition(const IFrameWindow& frame) {
    settings.framePlacement.lastFramePosition.x = frame.position().x;
    settings.framePlacement.lastFramePosition.y = frame.position().y;
}

// Moves an area by the frame's movement since the last placement.
void trackFrameMove(PlacementArea& area) {
    IFrameWindow* frame = frameOf(theScreen);
    if (frame == nullptr)
        return;
    PlacementPoint& last = settings.framePlacement.lastFramePosition;
    const IPoint moved = frame->position() - IPoint(last.x, last.y);
    storeArea(area, toRectangle(area).movedBy(moved));
    storePosition(*frame);
}

// Keeps the resize part from answering the program's own size changes.
class ResizeQuiet {
public:
    explicit ResizeQuiet(IHandler& part) : part_(part) { part_.disable(); }
    ~ResizeQuiet() { part_.enable(); }
    ResizeQuiet(const ResizeQuiet&) = delete;
    ResizeQuiet& operator=(const ResizeQuiet&) = delete;

private:
    IHandler& part_;
};

}  // namespace

void CellWindow::setFontSize(int32_t sizeOrStep) {
    int32_t size;
    if (std::abs(sizeOrStep) > 1) {
        size = sizeOrStep < smallestFont ? smallestFont : (sizeOrStep > largestFont ? largestFont : sizeOrStep);
    } else {
        const int32_t current = IFont(this).pointSize();
        size = sizeOrStep == -1 ? current + 1 : current - 1;
        if (size < smallestFont)
            size = largestFont;
        else if (size > largestFont)
            size = smallestFont;
    }
    const IFont font(fontFace, size, true, false);
    paintSuppressed = 1;
    setFont(font);
    paintSuppressed = 0;
    cellWidth = font.averageCharWidth();
    cellHeight = font.maxBaselineExtent();
    descender = font.maxDescender();
    pointSize = font.pointSize();
}

ISize CellWindow::snapToGrid(const ISize& pixels) {
    int32_t c = pixels.width / cellWidth;
    c -= c % 2;
    c = c < 20 ? 20 : (c > 200 ? 200 : c);
    if (c > columnCap)
        c = columnCap;
    columnCap = 200;
    int32_t r = pixels.height / cellHeight;
    r = r < 5 ? 5 : (r > 76 ? 76 : r);
    columns = c;
    rows = r;
    return ISize(cellWidth * columns, cellHeight * rows);
}

void CellWindow::applyGridSize(const ISize& size) {
    sizeTo(size);
    setMinimumSize(size);
}

void CellWindow::stepFont(int32_t sizeOrStep) {
    setFontSize(sizeOrStep);
    paintSuppressed = 1;
    resizePart_.disable();
    switch (static_cast<LayoutMode>(settings.framePlacement.mode)) {
    case LayoutMode::RESULTS_LAYOUT:
        trackResultsFrameMove();
        layoutResultsFrame(2);
        break;
    case LayoutMode::PROMPT_FITTED:
        fitFrameToGrid(columns, rows, 2);
        break;
    default:
        applyGridSize(ISize(cellWidth * columns, cellHeight * rows));
        break;
    }
    resizePart_.enable();
    paintSuppressed = 0;
}

IRectangle CellWindow::placementArea(const IFrameWindow& frame, int32_t how, const IRectangle& saved) const {
    if (how == 1)
        return frame.maximizeRect();
    if (how == 2) {
        if (saved == IRectangle())
            return frame.maximizeRect();
        return saved;
    }
    return frame.rect();
}

IRectangle CellWindow::clientRectAroundScreen() const {
    const ISize extra = clientExtraSize();
    // Each half is truncated toward zero, as integer division does.
    const int32_t halfWidth = extra.width / 2;
    const int32_t halfHeight = extra.height / 2;
    const IRectangle screen = windowRect();
    const IRectangle grown(screen.minX - halfWidth, screen.minY - halfHeight, screen.maxX + halfWidth,
                           screen.maxY + halfHeight);
    if (grown.maxX < grown.minX || grown.maxY < grown.minY)
        return IRectangle();
    return grown;
}

void CellWindow::fitFrameToGrid(int32_t gridColumns, int32_t gridRows, int32_t how) {
    IFrameWindow* frame = frameOf(this);
    if (frame == nullptr) {
        applyGridSize(snapToGrid(ISize(gridColumns * cellWidth, gridRows * cellHeight)));
        return;
    }
    ResizeQuiet quiet(resizePart_);
    FramePlacement& placement = settings.framePlacement;
    const bool none = isAllZero(placement.promptArea);
    const IRectangle area = placementArea(*frame, how, none ? IRectangle() : toRectangle(placement.promptArea));
    applyGridSize(snapToGrid(ISize(gridColumns * cellWidth, gridRows * cellHeight)));
    IRectangle client = clientRectAroundScreen();
    const IRectangle frameRect = frame->frameRectFor(client);
    client = client.movedBy(IPoint(saturatedDifference(area.minX, frameRect.minX),
                                   saturatedDifference(area.maxY, frameRect.maxY)));
    frame->moveSizeToClient(client);
    storeArea(placement.promptArea, area);
    placement.gridColumns = gridColumns;
    placement.gridRows = gridRows;
    placement.mode = static_cast<uint8_t>(LayoutMode::PROMPT_FITTED);
    storePosition(*frame);
}

void CellWindow::layoutResultsFrame(int32_t how) {
    IFrameWindow* frame = frameOf(this);
    if (frame == nullptr)
        return;
    ResizeQuiet quiet(resizePart_);
    FramePlacement& placement = settings.framePlacement;
    const bool none = isAllZero(placement.resultsArea);
    const IRectangle area = placementArea(*frame, how, none ? IRectangle() : toRectangle(placement.resultsArea));
    storeArea(placement.resultsArea, area);
    placement.mode = static_cast<uint8_t>(LayoutMode::RESULTS_LAYOUT);
    const ISize room = frame->clientRectFor(area).size() - clientExtraSize();
    applyGridSize(snapToGrid(room));
    IRectangle client = clientRectAroundScreen();
    fillTestPattern();
    const IRectangle frameRect = frame->frameRectFor(client);
    client = client.movedBy(IPoint(saturated(midpoint(area.minX, area.maxX) - midpoint(frameRect.minX, frameRect.maxX)),
                                   saturatedDifference(area.maxY, frameRect.maxY)));
    frame->moveSizeToClient(client);
    storePosition(*frame);
}

void CellWindow::trackPromptFrameMove() {
    trackFrameMove(settings.framePlacement.promptArea);
}

void CellWindow::trackResultsFrameMove() {
    trackFrameMove(settings.framePlacement.resultsArea);
}

ISize CellWindow::clientExtraSize() const {
    const IFrameWindow* frame = frameOf(this);
    if (frame == nullptr || frame->clientWindow() == nullptr || frame->clientWindow() == this)
        return ISize(0, 0);
    return frame->clientWindow()->minimumSize() - minimumSize();
}

bool CellWindow::windowResized(IResizeEvent& event) {
    resizePart_.disable();
    if (static_cast<LayoutMode>(settings.framePlacement.mode) == LayoutMode::PROMPT_FITTED) {
        IFrameWindow* frame = frameOf(this);
        if (frame != nullptr && !frame->isMinimized())
            fitFrameToGrid(columns, rows, 2);
    } else if (event.window() == this) {
        applyGridSize(snapToGrid(event.newSize()));
    }
    resizePart_.enable();
    return false;
}

bool CellWindow::systemCommand(ICommandEvent& event) {
    if (event.commandId() != SC_CLOSE)
        return false;
    // Closing the frame is read as Esc by whatever input waits, so the frame
    // stays open and the old-file prompt ends the program.
    sendEvent(PostedKeyEvent::forVirtualKey(this, VK_ESC));
    return true;
}

bool CellWindow::isCellRectOnDesktop(int32_t column1, int32_t row1, int32_t column2, int32_t row2) const {
    const IPoint lowerLeft((column1 - 1) * cellWidth, (rows - row2) * cellHeight);
    const IPoint upperRight(column2 * cellWidth, (rows - row1 + 1) * cellHeight);
    const IPoint a = IWindow::mapPoint(lowerLeft, this, nullptr);
    const IPoint b = IWindow::mapPoint(upperRight, this, nullptr);
    const IRectangle cells(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    const IRectangle desktop = IWindow::desktopWindow()->rect();
    return cells.minX >= desktop.minX && cells.maxX <= desktop.maxX && cells.minY >= desktop.minY &&
           cells.maxY <= desktop.maxY;
}
