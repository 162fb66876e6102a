// The key dispatcher of the results display, a table of steps, and the
// repaint that ends most keys.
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

// The tests of the key steps.
bool anyKey(int32_t) { return true; }

// Folds the key list into one test, so a table entry can name several keys without a function of
// its own.
template <int32_t... Keys>
bool keyIs(int32_t key) {
    return ((key == Keys) || ...);
}

// splitLayout sends repaintOnlyKey to draw the panes; it must not wipe a message that is still
// waiting to be read.
bool notRepaintKey(int32_t key) { return key != repaintOnlyKey; }

// Serves both as the table's test, through hasDirection, and as the sign that moveByKey hands to
// the row moves, so a key added here needs handling there.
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

// A step of 5 exceeds the one-column difference that Pane::update can shift, so Tab and Backtab
// redraw the whole pane unless the offset limit cuts the step to one.
int32_t horizontalStep(int32_t key) {
    switch (key) {
    case KeyCode::LEFT: return -1;
    case KeyCode::RIGHT: return 1;
    case KeyCode::BACKTAB: return -5;
    case KeyCode::TAB: return 5;
    default: return 0;
    }
}

bool hasDirection(int32_t key) { return directionOf(key) != 0; }

}  // namespace

// shift is a local copy handed to the actions by reference, so a step can change it for the steps
// after it without touching the caller's value.
void ResultsScreen::processKey(int32_t key, bool shift) {
    // The steps in the order they are tried. A step applies to the keys its
    // test accepts; its action either ends the key (done) or lets the steps
    // after it see the key too (goOn). A key that no step ends is repainted.
    static const KeyStep steps[] = {
        // A block-mode walk takes only its own timer steps (and sideways
        // moves); any other key cancels it and is dropped.
        {anyKey, &ResultsScreen::admitToWalk},
        // Space shows the next hint line and leaves a pending message shown.
        {keyIs<KeyCode::SPACE>, &ResultsScreen::nextHintLine},
        {notRepaintKey, &ResultsScreen::clearPendingMessage},
        {keyIs<KeyCode::ESC>, &ResultsScreen::leaveDisplay},
        {keyIs<KeyCode::F3>, &ResultsScreen::leaveForNextPair},
        {keyIs<progressTickKey>, &ResultsScreen::spinStep},
        {keyIs<KeyCode::F2>, &ResultsScreen::nextIndicatorMode},
        {keyIs<KeyCode::F4>, &ResultsScreen::showOtherFileName},
        {keyIs<KeyCode::F5>, &ResultsScreen::nextSplitMode},
        {keyIs<KeyCode::F6>, &ResultsScreen::stepFontSize},
        {keyIs<KeyCode::F7>, &ResultsScreen::swapControllingSide},
        {keyIs<KeyCode::F8>, &ResultsScreen::toggleLineNumbers},
        {keyIs<KeyCode::F9, KeyCode::F11, KeyCode::F12, 'p', 'P'>, &ResultsScreen::printKey},
        // The cursor and block mode go on to the repaint.
        {keyIs<'c', 'C'>, &ResultsScreen::toggleCursor},
        {keyIs<KeyCode::INSERT>, &ResultsScreen::toggleBlockMode},
        {anyKey, &ResultsScreen::updateBlockCursorMode},
        {keyIs<'f', 'F'>, &ResultsScreen::findKey},
        {keyIs<'n', 'N'>, &ResultsScreen::findNextKey},
        // A move goes on: the sideways keys and the repaint come after it.
        {hasDirection, &ResultsScreen::moveByKey},
        {keyIs<KeyCode::LEFT, KeyCode::RIGHT, KeyCode::BACKTAB, KeyCode::TAB>, &ResultsScreen::moveSideways},
        {keyIs<KeyCode::CTRL_LEFT, KeyCode::CTRL_RIGHT>, &ResultsScreen::moveSplitBoundary},
        {keyIs<KeyCode::ENTER, KeyCode::ENTER_ALT>, &ResultsScreen::swapDisplayedSide},
    };
    // Order in the table carries meaning: updateBlockCursorMode follows both toggles it depends on
    // and precedes moveByKey, whose moveCursor reads the result. For 'c' the toggle goes on, the
    // mode is derived again, and the loop runs out into repaint.
    for (const KeyStep& step : steps) {
        if (step.applies(key) && (this->*step.action)(key, shift) == KeyFlow::done)
            return;
    }
    repaint();
}

// Being first, a drop here also skips the repaint. That applies to the repaint key of splitLayout
// as well, so a new layout that must be drawn has to stop the walk beforehand.
ResultsScreen::KeyFlow ResultsScreen::admitToWalk(int32_t key, bool& shift) {
    return stepper.admit(key, shift) == BlockStepper::Admission::drop ? KeyFlow::done : KeyFlow::goOn;
}

// Draws the row itself, as a key that ends here never gets to repaint.
ResultsScreen::KeyFlow ResultsScreen::nextHintLine(int32_t, bool&) {
    hintRow.next();
    drawHintLine();
    return KeyFlow::done;
}

// The message is cleared before drawing so that the hint row shows its normal text again; the key
// then goes on to do its own work.
ResultsScreen::KeyFlow ResultsScreen::clearPendingMessage(int32_t, bool&) {
    if (messageLine[0] != '\0') {
        clearMessageLine();
        drawHintLine();
    }
    return KeyFlow::goOn;
}

// The key is finished even when leave refuses because of unsaved bounces; the warning then stays
// on the hint row until a later key clears it.
ResultsScreen::KeyFlow ResultsScreen::leaveDisplay(int32_t, bool&) {
    leave(false);
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::leaveForNextPair(int32_t, bool&) {
    leave(true);
    return KeyFlow::done;
}

// characterKey lets this key through while a print job runs. Ending it here keeps the tick from
// reaching repaint, which would read the rows during the job.
ResultsScreen::KeyFlow ResultsScreen::spinStep(int32_t, bool&) {
    spinActivity();
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::nextIndicatorMode(int32_t, bool&) {
    // 0, 1, 2 and round again; a stored value out of that range starts
    // again at 0.
    settings.offScreenIndicators =
        settings.offScreenIndicators >= 0 && settings.offScreenIndicators < 2 ? settings.offScreenIndicators + 1 : 0;
    // splitLayout marks the drawn copies invalid, so the repaint draws the panes in full with the
    // new mode.
    splitLayout();
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::showOtherFileName(int32_t, bool&) {
    hintRow.showOtherFile();
    drawHintLine();
    return KeyFlow::done;
}

// Runs full screen, horizontal, vertical, expanded vertical and back to full screen; an unknown
// stored mode also falls to full screen.
ResultsScreen::KeyFlow ResultsScreen::nextSplitMode(int32_t, bool&) {
    splitMode = splitMode == fullScreenSplit   ? horizontalSplit
                : splitMode == horizontalSplit ? verticalSplit
                : splitMode == verticalSplit   ? expandedVerticalSplit
                                               : fullScreenSplit;
    splitLayout();
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::stepFontSize(int32_t, bool& shift) {
    // With the resize handler off, a resize raised by the font step does not enter windowResized;
    // the layout is done once, below, when the new size is known.
    ResizeHandler::disable();
    screen->columnCap = 80;
    screen->stepFont(shift ? -1 : 1);
    ResizeHandler::enable();
    layout();
    showScreenSize();
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::swapControllingSide(int32_t, bool&) {
    controllingSide = controllingSide == 0 ? 1 : 0;
    splitLayout();
    return KeyFlow::done;
}

// Any nonzero mode goes to 0. The width of the number columns changes with it, so the panes are
// laid out and drawn anew.
ResultsScreen::KeyFlow ResultsScreen::toggleLineNumbers(int32_t, bool&) {
    settings.lineNumbers = settings.lineNumbers == 0 ? 1 : 0;
    splitLayout();
    return KeyFlow::done;
}

// Only prepares the job: preparePrint records the key and stops the message loop, and run then
// carries the job out.
ResultsScreen::KeyFlow ResultsScreen::printKey(int32_t key, bool&) {
    preparePrint(key);
    return KeyFlow::done;
}

// The cursor belongs to the expanded vertical split alone; in other modes the key leaves only a
// message.
ResultsScreen::KeyFlow ResultsScreen::toggleCursor(int32_t, bool&) {
    if (splitMode != expandedVerticalSplit) {
        setMessageLine("*** Cursor Requires Expanded Vertical Split ***");
        drawHintLine();
        return KeyFlow::done;
    }
    // Switching on starts the cursor at the top row, which is sure to be in the pane;
    // repaintAligned would switch off a cursor that it does not find there.
    if (cursorOn == 0)
        cursorRow = topRow;
    cursorOn = 1 - cursorOn;
    return KeyFlow::goOn;
}

ResultsScreen::KeyFlow ResultsScreen::toggleBlockMode(int32_t, bool&) {
    blockMode = 1 - blockMode;
    return KeyFlow::goOn;
}

// Derived again for each key that gets this far, because repaintAligned can clear cursorOn by
// itself. Block mode alone has no effect until the cursor is on too.
ResultsScreen::KeyFlow ResultsScreen::updateBlockCursorMode(int32_t, bool&) {
    blockCursorMode = (blockMode && cursorOn) ? 1 : 0;
    return KeyFlow::goOn;
}

ResultsScreen::KeyFlow ResultsScreen::findKey(int32_t, bool&) {
    openFind();
    return KeyFlow::done;
}

// Ends the key, since findNext has already repainted through splitLayout or put its message on the
// hint row.
ResultsScreen::KeyFlow ResultsScreen::findNextKey(int32_t, bool&) {
    findNext();
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::moveByKey(int32_t key, bool& shift) {
    const int32_t direction = directionOf(key);
    // Must be taken before any move: moveCursor measures a block walk from it and markRows marks
    // the rows between it and the new cursor.
    previousCursorRow = cursorRow;
    // One less than the pane height, so a page keeps one row in common: a pane of 23 rows moves by
    // 22.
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
            // Goes to the last row and then back one page, so the end of the display fills the
            // pane instead of leaving one row at its top.
            topRow = rows.count() > 0 ? rows.count() - 1 : 0;
            moveRows(topRow, -1, page, false);
        } else {
            // Only '+' and '-' halt at a separator on the way; the Page keys run the full count.
            moveRows(topRow, direction, page, key == '+' || key == '-');
        }
        // Keeps the cursor at the same height in the pane by walking down cursorPaneRow rows, a
        // value left by the last repaintAligned. If that is -1, the cursor lands on the top row.
        if (cursorShown) {
            cursorRow = topRow;
            for (int32_t j = 0; j < cursorPaneRow; ++j)
                moveRows(cursorRow, 1, 1, false);
        }
    }
    if (cursorShown && shift)
        markRows();
    return KeyFlow::goOn;
}

ResultsScreen::KeyFlow ResultsScreen::moveSideways(int32_t key, bool&) {
    int32_t offset = horizontalOffset + horizontalStep(key);
    // The upper limit comes first: if the text is wider than rowCells that limit is negative, and
    // the next test brings it to 0. With 200 cells and 80 visible, Tab at 118 stops at 120.
    if (offset > rowCells - visibleTextWidth)
        offset = rowCells - visibleTextWidth;
    if (offset < 0)
        offset = 0;
    // An offset that does not change needs no repaint.
    if (offset == horizontalOffset)
        return KeyFlow::done;
    horizontalOffset = offset;
    return KeyFlow::goOn;
}

ResultsScreen::KeyFlow ResultsScreen::moveSplitBoundary(int32_t key, bool&) {
    // Outside the vertical splits the keys only repaint.
    if (!isVerticalSplit(splitMode))
        return KeyFlow::goOn;
    // The layout clamps the boundary to the screen; the step never runs
    // past the type's range.
    if (key == KeyCode::CTRL_LEFT && activeSplitBoundary > INT32_MIN)
        activeSplitBoundary -= 1;
    else if (key == KeyCode::CTRL_RIGHT && activeSplitBoundary < INT32_MAX)
        activeSplitBoundary += 1;
    // The clamped boundary is written back by splitLayout, so repeated presses at the limit do not
    // pile up.
    splitLayout();
    return KeyFlow::done;
}

ResultsScreen::KeyFlow ResultsScreen::swapDisplayedSide(int32_t, bool&) {
    displayedSide = displayedSide == 0 ? 1 : 0;
    splitLayout();
    return KeyFlow::done;
}

// The step must be marked first, because admitToWalk asks the stepper whether this key belongs to
// the walk. The walk's own key and Shift state are replayed through the whole table, marking
// included.
void ResultsScreen::stepTick() {
    stepper.markTimerStep();
    processKey(stepper.key(), stepper.shift());
}

void ResultsScreen::spinActivity() {
    static uint32_t spinner = 0;
    static const char spinnerCharacters[4] = {'/', '=', '\\', '|'};
    // The counter may wrap: 4 divides its range, so the sequence of characters continues unbroken.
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

// Both panes show the same display rows side by side, so one walk from topRow fills them and finds
// the cursor on the way.
void ResultsScreen::repaintAligned() {
    cursorPaneRow = -1;
    uint32_t row = topRow;
    const int32_t height = firstPane.height();
    for (int32_t j = 0; j < height; ++j) {
        // Ends up as the row two above the bottom one, or keeps its old value in a pane of at most
        // two rows. In a pane of 23 rows that is pane row 20; moveCursor scrolls when the cursor
        // passes it.
        if (j < height - 2)
            lastCursorRow = row;
        if (row == cursorRow)
            cursorPaneRow = j;
        const bool flag = row == cursorRow && cursorOn;
        firstPane.storeRow(j, alignedRowDescriptor(0, static_cast<uint32_t>(j), flag));
        secondPane.storeRow(j, alignedRowDescriptor(1, static_cast<uint32_t>(j), flag));
        // Stops at rows.count(), one past the last row, so a short display does not count on
        // beyond its end.
        row = std::min(row + 1, rows.count());
    }
    screen->acquirePS();
    firstPane.update(firstPaneDrawn);
    Pane::assign(firstPaneDrawn, firstPane);
    secondPane.update(secondPaneDrawn);
    Pane::assign(secondPaneDrawn, secondPane);
    screen->releasePS();
    // A cursor that is no longer in the pane, as after a scroll-bar drag, is switched off rather
    // than left out of sight.
    if (cursorPaneRow == -1)
        cursorOn = 0;
    if (messageLine[0] != '\0')
        drawHintLine();
    // Each repaint arms the next step, and that step repaints again; the chain ends when the
    // stepper no longer needs the timer.
    if (stepper.needsTimer())
        stepper.startTimer(timerMemberCall(*this, &ResultsScreen::stepTick));
}

// Each side walks on its own from topRow, so the panes need not show the same display row at the
// same height. Full screen leaves the second pane alone.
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
