// The layout of the results screen: the screen areas, the panes of the four
// split modes, the scroll-bar range, the status row and the hint row.
#include "results/ResultsScreen.h"

#include "console/CellWindow.h"
#include "platform/core/IFrameWindow.h"
#include "results/FileLabels.h"
#include "results/ResultsScreenServices.h"
#include "results/RowRenderingScreen.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdio>

namespace {

// The narrowest pane of the vertical splits.
constexpr int32_t minimumPaneWidth = 8;
// The most units the scroll bar's range has; longer displays give each
// unit several rows.
constexpr uint32_t scrollUnitLimit = 32768;

}  // namespace

// Takes the top row for the status line and the bottom row for the hints. On 80 by 25 the text
// area is rows 1 to 23, counted from 0.
void ResultsScreen::layout() {
    setArea(screenArea, 1, 1, screen->columns, screen->rows);
    screenColumns = std::clamp(screen->columns, 20, 200);
    copyArea(textArea, screenArea);
    textArea.top += 1;
    textArea.bottom -= 1;
    firstPane.place(textArea);
    secondPane.place(textArea);
    splitLayout();
}

// Every change of mode, side or size comes through here; it ends by drawing the panes, so callers
// need no repaint of their own.
void ResultsScreen::splitLayout() {
    if (isVerticalSplit(splitMode)) {
        const int32_t half = screenColumns / 2;
        // Wide arithmetic: the stored boundary may be any value.
        const int32_t left = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{half} + activeSplitBoundary, minimumPaneWidth, screenColumns - minimumPaneWidth));
        const int32_t right = screenColumns - left;
        // The boundary is an offset from half the screen, stored back after clamping: with 80
        // columns, -33 asks for 7, is raised to 8 and becomes -32.
        activeSplitBoundary = left - half;
        settings.splitBoundary = activeSplitBoundary;
        leftPaneWidth = left;
        rightPaneWidth = right;
        // The narrower pane sets the sideways limit, so the ends of long lines can be reached in
        // both.
        visibleTextWidth = std::min(left, right);
    } else {
        leftPaneWidth = screenColumns;
        rightPaneWidth = screenColumns;
        visibleTextWidth = screenColumns;
    }

    // The rectangles or settings may have changed, so nothing on the screen may be reused by the
    // differential update.
    firstPaneDrawn.valid = 0;
    secondPaneDrawn.valid = 0;

    firstPane.place(textArea);
    if (isVerticalSplit(splitMode)) {
        secondPane.place(textArea);
        firstPane.right = textArea.left + leftPaneWidth - 1;
        secondPane.left = textArea.right - rightPaneWidth + 1;
    } else if (splitMode == horizontalSplit) {
        secondPane.place(textArea);
        // Text rows 1 to 23 give n = 23: the first pane ends at row 11, the divider takes 12 and
        // the second pane starts at 13.
        const int32_t n = textArea.bottom - textArea.top + 1;
        firstPane.bottom = textArea.top + n / 2 - 1;
        secondPane.top = firstPane.bottom + 2;
        drawSplitDivider(screenArea, firstPane.bottom + 1);
    }

    // 100000 rows give 4 rows to a unit and a range of 0 to 24999; fewer than 32768 rows give one
    // row to a unit.
    rowsPerScrollUnit = rows.count() / scrollUnitLimit + 1;
    if (scrollBar != nullptr) {
        const int32_t units = rows.count() > 0 ? static_cast<int32_t>((rows.count() - 1) / rowsPerScrollUnit) : 0;
        scrollBar->setScrollableRange(IRange{0, units});
        scrollBar->setVisibleCount(1);
    }

    drawHintLine();
    processKey(repaintOnlyKey, false);
}

// Only one indicator fits, and block cursor mode takes precedence over mouse scrolling being off.
void ResultsScreen::drawStatusLine() {
    uint8_t indicator = ' ';
    if (blockCursorMode)
        indicator = blockCursorIndicator;
    else if (mouseScrollingOff)
        indicator = mouseScrollingOffIndicator;
    statusRow.draw(screenArea, displayedFileLabels(displayedSide, controllingSide), indicator, horizontalOffset);
}

void ResultsScreen::drawHintLine() {
    screen->setCursorMode(CursorMode::OFF);
    hintRow.draw(screenArea, otherFileLabels(displayedSide, controllingSide));
}

void ResultsScreen::updateScrollBar() {
    if (scrollBar == nullptr)
        return;
    // scrollBoxTrack does the reverse calculation, so both must use the same rowsPerScrollUnit.
    const uint32_t row = cursorOn ? cursorRow : topRow;
    scrollBar->moveScrollBoxTo(static_cast<int32_t>(row / rowsPerScrollUnit));
}

void ResultsScreen::showScreenSize() {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", screen->columns, screen->rows);
    ITitle* title = resultsServices.frameTitle;
    if (title != nullptr && title->viewText() != text)
        title->setViewText(text);
}
