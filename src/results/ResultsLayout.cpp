// The layout of the results screen: the screen areas, the panes of the four
// split modes, the scroll-bar range, the status row and the hint row.
#include "results/ResultsScreen.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "platform/IFrameWindow.h"
#include "platform/SystemServices.h"
#include "results/ResultsScreenServices.h"
#include "results/RowRenderingScreen.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The narrowest pane of the vertical splits.
constexpr int32_t minimumPaneWidth = 8;

}  // namespace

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

void ResultsScreen::splitLayout() {
    if (splitMode == verticalSplit || splitMode == expandedVerticalSplit) {
        const int32_t half = screenColumns / 2;
        // Wide arithmetic: the stored boundary may be any value.
        const int32_t left = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{half} + activeSplitBoundary, minimumPaneWidth, screenColumns - minimumPaneWidth));
        const int32_t right = screenColumns - left;
        activeSplitBoundary = left - half;
        settings.splitBoundary = activeSplitBoundary;
        leftPaneWidth = left;
        rightPaneWidth = right;
        visibleTextWidth = std::min(left, right);
    } else {
        leftPaneWidth = screenColumns;
        rightPaneWidth = screenColumns;
        visibleTextWidth = screenColumns;
    }

    firstPaneDrawn.valid = 0;
    secondPaneDrawn.valid = 0;

    firstPane.place(textArea);
    if (splitMode == verticalSplit || splitMode == expandedVerticalSplit) {
        secondPane.place(textArea);
        firstPane.right = textArea.left + leftPaneWidth - 1;
        secondPane.left = textArea.right - rightPaneWidth + 1;
    } else if (splitMode == horizontalSplit) {
        secondPane.place(textArea);
        const int32_t n = textArea.bottom - textArea.top + 1;
        firstPane.bottom = textArea.top + n / 2 - 1;
        secondPane.top = firstPane.bottom + 2;
        drawSplitDivider(screenArea, firstPane.bottom + 1);
    }

    rowsPerScrollUnit = rows.count() / 32768 + 1;
    if (scrollBar != nullptr) {
        const int32_t units = rows.count() > 0 ? static_cast<int32_t>((rows.count() - 1) / rowsPerScrollUnit) : 0;
        scrollBar->setScrollableRange(IRange{0, units});
        scrollBar->setVisibleCount(1);
    }

    drawHintLine();
    processKey(1, false);
}

void ResultsScreen::drawStatusLine() {
    uint8_t indicator = ' ';
    if (blockCursorMode)
        indicator = 18;
    else if (mouseScrollingOff)
        indicator = 15;
    char offset[16] = "   ";
    if (horizontalOffset != 0)
        std::snprintf(offset, sizeof offset, "%3d", horizontalOffset + 1);
    std::snprintf(textLine, sizeof textLine, " %s %c %-60.60s%c%s F1 Help", sideLabel, static_cast<char>(sideArrow),
                  fileName, static_cast<char>(indicator), offset);
    drawTextRow(screenArea, 0, textLine);
}

void ResultsScreen::drawHintLine() {
    screen->setCursorMode(CursorMode::OFF);
    const char* oldName = resultsServices.oldDisplayName != nullptr ? resultsServices.oldDisplayName : "";
    const char* newName = resultsServices.newDisplayName != nullptr ? resultsServices.newDisplayName : "";
    if (displayedSide == 0) {
        std::strcpy(sideLabel, "OLD");
        std::strcpy(otherLabel, "NEW");
        std::snprintf(fileName, sizeof fileName, "%s", oldName);
        std::snprintf(otherName, sizeof otherName, "%s", newName);
    } else {
        std::strcpy(sideLabel, "NEW");
        std::strcpy(otherLabel, "OLD");
        std::snprintf(fileName, sizeof fileName, "%s", newName);
        std::snprintf(otherName, sizeof otherName, "%s", oldName);
    }
    sideArrow = controllingSide == 1 ? 16 : 17;
    otherArrow = static_cast<uint8_t>(sideArrow ^ 1);

    std::string hint;
    switch (hintMode) {
    case 0:
        hint = " \x11\xC4\xD9 Swap  F5-Split  F6-Size  F9-Prt3  F11-Prt1    \xF1 Break   SPC-more  ESC-Exit";
        break;
    case 1:
        hint = " F-Find N-Next  F2-Off  F3-Scan  F4-Other  F7-Side  F8-Line  SPC-more  ESC-Exit";
        break;
    case 2:
        hint = " C-Cursor   Shift-\x12-Bounce   F12 Merge   SPC-more   ESC-Exit";
        break;
    default:
        break;
    }
    if (hintMode == 3)
        std::snprintf(textLine, sizeof textLine, " %s %c %-60.60s    SPC-more", otherLabel,
                      static_cast<char>(otherArrow), otherName);
    else
        std::snprintf(textLine, sizeof textLine, "%-79.79s", hint.c_str());

    if (messageLine[0] != '\0') {
        std::snprintf(textLine, sizeof textLine, "%.199s", messageLine);
        WinAlarm(IWindow::desktopWindow(), WA_ERROR);
    }
    drawTextRow(screenArea, screenArea.bottom - screenArea.top, textLine);
}

void ResultsScreen::updateScrollBar() {
    if (scrollBar == nullptr)
        return;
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
