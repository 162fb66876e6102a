// The key dispatcher of the results display and the repaint that ends most
// keys.
#include "results/ResultsScreen.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/MemberCalls.h"
#include "results/RowRendering.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isPrintKey(int32_t key) {
    return key == KeyCode::F9 || key == KeyCode::F11 || key == KeyCode::F12 || key == 'p' || key == 'P';
}

int32_t directionOf(int32_t key) {
    switch (key) {
    case KeyCode::PAGE_DOWN:
    case '+':
    case KeyCode::DOWN:
    case KeyCode::END:
        return 1;
    case KeyCode::PAGE_UP:
    case '-':
    case KeyCode::UP:
    case KeyCode::HOME:
        return -1;
    default:
        return 0;
    }
}

int32_t horizontalStep(int32_t key) {
    switch (key) {
    case KeyCode::LEFT: return -1;
    case KeyCode::RIGHT: return 1;
    case KeyCode::BACKTAB: return -5;
    case KeyCode::TAB: return 5;
    default: return 0;
    }
}

}  // namespace

void ResultsScreen::processKey(int32_t key, bool shift) {
    // A block-mode walk takes only its own timer steps (and sideways moves);
    // any other key cancels it and is dropped.
    if (stepper.admit(key, shift) == BlockStepper::Admission::drop)
        return;

    if (key == KeyCode::SPACE) {
        hintRow.next();
        drawHintLine();
        return;
    }
    if (messageLine[0] != '\0' && key != repaintKey) {
        clearMessageLine();
        drawHintLine();
    }

    switch (key) {
    case KeyCode::ESC:
        leave(false);
        return;
    case KeyCode::F3:
        leave(true);
        return;
    case progressTickKey:
        spinActivity();
        return;
    case KeyCode::F2:
        // 0, 1, 2 and round again; a stored value out of that range starts
        // again at 0.
        settings.offScreenIndicators =
            settings.offScreenIndicators >= 0 && settings.offScreenIndicators < 2 ? settings.offScreenIndicators + 1 : 0;
        splitLayout();
        return;
    case KeyCode::F4:
        hintRow.showOtherFile();
        drawHintLine();
        return;
    case KeyCode::F5:
        splitMode = splitMode == fullScreenSplit   ? horizontalSplit
                    : splitMode == horizontalSplit ? verticalSplit
                    : splitMode == verticalSplit   ? expandedVerticalSplit
                                                   : fullScreenSplit;
        splitLayout();
        return;
    case KeyCode::F6:
        ResizeHandler::disable();
        screen->columnCap = 80;
        screen->stepFont(shift ? -1 : 1);
        ResizeHandler::enable();
        layout();
        showScreenSize();
        return;
    case KeyCode::F7:
        controllingSide = controllingSide == 0 ? 1 : 0;
        splitLayout();
        return;
    case KeyCode::F8:
        settings.lineNumbers = settings.lineNumbers == 0 ? 1 : 0;
        splitLayout();
        return;
    default:
        break;
    }

    if (isPrintKey(key)) {
        preparePrint(key);
        return;
    }

    if (key == 'c' || key == 'C') {
        if (splitMode != expandedVerticalSplit) {
            setMessageLine("*** Cursor Requires Expanded Vertical Split ***");
            drawHintLine();
            return;
        }
        if (cursorOn == 0)
            cursorRow = topRow;
        cursorOn = 1 - cursorOn;
    }
    if (key == KeyCode::INSERT)
        blockMode = 1 - blockMode;
    blockCursorMode = (blockMode && cursorOn) ? 1 : 0;

    if (key == 'f' || key == 'F') {
        openFind();
        return;
    }
    if (key == 'n' || key == 'N') {
        findNext();
        return;
    }

    const int32_t direction = directionOf(key);
    if (direction != 0) {
        previousCursorRow = cursorRow;
        const int32_t page = firstPane.bottom - firstPane.top;
        const bool cursorShown = splitMode == expandedVerticalSplit && cursorOn;
        if (key == KeyCode::UP || key == KeyCode::DOWN) {
            if (cursorShown)
                moveCursor(key, direction, shift);
            else
                moveRows(topRow, direction, 1, false);
        } else {
            if (key == KeyCode::HOME) {
                topRow = gotoLine(1, displayedSide);
            } else if (key == KeyCode::END) {
                topRow = rows.count() > 0 ? rows.count() - 1 : 0;
                moveRows(topRow, -1, page, false);
            } else {
                moveRows(topRow, direction, page, key == '+' || key == '-');
            }
            if (cursorShown) {
                cursorRow = topRow;
                for (int32_t j = 0; j < cursorPaneRow; ++j)
                    moveRows(cursorRow, 1, 1, false);
            }
        }
        if (cursorShown && shift)
            markRows();
    }

    const int32_t step = horizontalStep(key);
    if (step != 0) {
        int32_t offset = horizontalOffset + step;
        if (offset > rowCells - visibleTextWidth)
            offset = rowCells - visibleTextWidth;
        if (offset < 0)
            offset = 0;
        if (offset == horizontalOffset)
            return;
        horizontalOffset = offset;
    }

    if (key == KeyCode::CTRL_LEFT || key == KeyCode::CTRL_RIGHT) {
        if (isVerticalSplit(splitMode)) {
            // The layout clamps the boundary to the screen; the step never
            // runs past the type's range.
            if (key == KeyCode::CTRL_LEFT && activeSplitBoundary > INT32_MIN)
                activeSplitBoundary -= 1;
            else if (key == KeyCode::CTRL_RIGHT && activeSplitBoundary < INT32_MAX)
                activeSplitBoundary += 1;
            splitLayout();
            return;
        }
    }

    if (key == KeyCode::ENTER || key == KeyCode::ENTER_ALT) {
        displayedSide = displayedSide == 0 ? 1 : 0;
        splitLayout();
        return;
    }

    repaint();
}

void ResultsScreen::stepTick() {
    stepper.markTimerStep();
    processKey(stepper.key(), stepper.shift());
}

void ResultsScreen::spinActivity() {
    static uint32_t spinner = 0;
    static const char spinnerCharacters[4] = {'/', '=', '\\', '|'};
    const uint32_t k = spinner++;
    screen->setCursor(2, screen->rows);
    screen->putChar(spinnerCharacters[k % 4]);
}

void ResultsScreen::repaint() {
    // The open find field owns the status row.
    if (!findField.isOpen())
        drawStatusLine();
    if (splitMode == expandedVerticalSplit)
        repaintAligned();
    else
        repaintBySide();
    updateScrollBar();
}

void ResultsScreen::repaintAligned() {
    cursorPaneRow = -1;
    uint32_t row = topRow;
    const int32_t height = firstPane.height();
    for (int32_t j = 0; j < height; ++j) {
        if (j < height - 2)
            lastCursorRow = row;
        if (row == cursorRow)
            cursorPaneRow = j;
        const bool flag = row == cursorRow && cursorOn;
        firstPane.storeRow(j, alignedRowDescriptor(0, static_cast<uint32_t>(j), flag));
        secondPane.storeRow(j, alignedRowDescriptor(1, static_cast<uint32_t>(j), flag));
        row = std::min(row + 1, rows.count());
    }
    screen->acquirePS();
    firstPane.update(firstPaneDrawn);
    Pane::assign(firstPaneDrawn, firstPane);
    secondPane.update(secondPaneDrawn);
    Pane::assign(secondPaneDrawn, secondPane);
    screen->releasePS();
    if (cursorPaneRow == -1)
        cursorOn = 0;
    if (messageLine[0] != '\0')
        drawHintLine();
    if (stepper.needsTimer())
        stepper.startTimer(timerMemberCall(*this, &ResultsScreen::stepTick));
}

void ResultsScreen::repaintBySide() {
    // Each pane row continues from the one above it, so the rows are taken
    // in order.
    SideRowWalk firstWalk(rows, paneSide(0), topRow);
    for (int32_t j = 0; j < firstPane.height(); ++j)
        firstPane.storeRow(j, sideRowDescriptor(0, firstWalk));
    screen->acquirePS();
    firstPane.update(firstPaneDrawn);
    screen->releasePS();
    Pane::assign(firstPaneDrawn, firstPane);
    if (splitMode != fullScreenSplit) {
        SideRowWalk secondWalk(rows, paneSide(1), topRow);
        for (int32_t j = 0; j < secondPane.height(); ++j)
            secondPane.storeRow(j, sideRowDescriptor(1, secondWalk));
        screen->acquirePS();
        secondPane.update(secondPaneDrawn);
        screen->releasePS();
        Pane::assign(secondPaneDrawn, secondPane);
    }
    if (messageLine[0] != '\0')
        drawHintLine();
}
