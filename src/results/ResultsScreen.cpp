/*
 * Runs the life of the results display, from reading its settings to saving them on leaving. The
 * first run takes over the collected rows, finds the starting position and attaches the handlers;
 * each run then lays out the screen and enters a message loop. The event hooks turn keyboard and
 * scroll events into key codes for processKey, and hold input back while a print job reads the
 * rows. Stopping the loop with exitKey set makes run do a print job and loop again, while stopping
 * it with exitKey at 0 ends the display.
 */
#include "results/ResultsScreen.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/WindowIds.h"
#include "engine/LineCode.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/IMultiCellCanvas.h"
#include "platform/core/IThread.h"
#include "platform/core/SystemServices.h"
#include "platform/core/WindowLookup.h"
#include "results/Bounce.h"
#include "results/DisplayPreparationRows.h"
#include "results/FileLabels.h"
#include "results/MouseScrolling.h"
#include "results/ResultsScreenServices.h"
#include "results/RowRenderingScreen.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsBlock.h"

ResultsScreen* resultsScreen = nullptr;
// Columns by which the split lies right (positive) or left (negative) of the middle of the screen.
int32_t activeSplitBoundary = 0;
int32_t visibleTextWidth = 80;
int32_t blockCursorMode = 0;

// The drawn copies are attached like the live panes, because Pane::assign does not carry the
// window over. Handlers wait for the first run, when the rows are complete.
ResultsScreen::ResultsScreen(uint32_t totalRecords, uint32_t recordsInMemory, CellWindow* screenWindow)
    : store(totalRecords, recordsInMemory),
      rows(displayRowCount, recordCount),
      screen(screenWindow),
      frame(frameOf(screenWindow)),
      findField(screenWindow, this, &ResultsScreen::findFieldKey) {
    firstPane.attach(&store, screen);
    firstPaneDrawn.attach(&store, screen);
    secondPane.attach(&store, screen);
    secondPaneDrawn.attach(&store, screen);
    textArea.window = screen;
    screenArea.window = screen;

    displayedSide = 1;
    splitMode = settings.splitMode;
    controllingSide = settings.controllingSide;
    activeSplitBoundary = settings.splitBoundary;
    horizontalOffset = 0;

    const IRectangle desktop = IWindow::desktopWindow()->windowRect();
    pointerCentre = desktopCentre(desktop);
}

ResultsScreen::~ResultsScreen() {
    // The timers stop first: a late step would call stepTick on an object that is being taken
    // apart.
    stepper.stop();
    repeatTimer.stop();
    // Handlers are attached only by the first run, so a display that never ran has none to detach.
    if (firstRunDone)
        detachHandlers();
    if (scrollBar != nullptr) {
        // The canvas must give up the scroll bar before it is deleted, or its cell would keep a
        // pointer to a dead window.
        if (auto* canvas = dynamic_cast<IMultiCellCanvas*>(clientOf(screen)))
            canvas->removeFromCell(scrollBar);
        delete scrollBar;
        scrollBar = nullptr;
    }
    if (screen != nullptr && screen->hasPointerCaptured())
        screen->releasePointer();
    if (resultsServices.frameTitle != nullptr)
        resultsServices.frameTitle->setViewText("");
    // A newer display may have taken the global pointer already; only its own entry is cleared.
    if (resultsScreen == this)
        resultsScreen = nullptr;
}

void ResultsScreen::addRow(uint8_t code) {
    addRowWithSpans(*this, code);
}

void ResultsScreen::appendRecord() {
    appendDisplayRecord(*this);
}

void ResultsScreen::attachHandlers() {
    IWindow* client = clientOf(screen);
    KeyboardHandler::handleEventsFor(client);
    ScrollHandler::handleEventsFor(client);
    MouseHandler::handleEventsFor(screen);
    if (frame != nullptr) {
        ResizeHandler::handleEventsFor(frame);
        FocusHandler::handleEventsFor(frame);
    }
    findField.attachTo(client);
    // The field is attached for the whole life of the display but starts inactive, so keys go to
    // the display until a find is opened.
    findField.deactivate();
}

void ResultsScreen::detachHandlers() {
    IWindow* client = clientOf(screen);
    KeyboardHandler::stopHandlingEventsFor(client);
    ScrollHandler::stopHandlingEventsFor(client);
    MouseHandler::stopHandlingEventsFor(screen);
    if (frame != nullptr) {
        ResizeHandler::stopHandlingEventsFor(frame);
        FocusHandler::stopHandlingEventsFor(frame);
    }
    findField.detachFrom(client);
}

void ResultsScreen::run() {
    if (!firstRunDone) {
        firstRunDone = 1;
        // Up to this point topRow holds the number of rows collected. It must be read before
        // gotoLine below turns it into a position.
        displayRowCount = topRow;
        rows.adopt(topRow);
        recordCount = recordsStored;
        store.totalRecords = recordsStored;

        const uint32_t oldTop = gotoLine(settings.oldDisplayPosition, 0);
        const uint32_t newTop = gotoLine(settings.newDisplayPosition, 1);
        // 0 stands for a position not found. Rows 40 and 55 start at 40, the earlier one; 40 and 0
        // also start at 40, the only one found.
        if (oldTop != 0 && newTop != 0)
            topRow = oldTop < newTop ? oldTop : newTop;
        else
            topRow = oldTop > newTop ? oldTop : newTop;

        hintRow.reset();
        cursorRow = topRow;
        if (resultsServices.closeSourcesForPrint)
            resultsServices.closeSourcesForPrint();

        // Without a paired row the value stays at the row count, which no valid row equals, so
        // stepRow never stops for it.
        firstPairedRow = rows.count();
        for (uint32_t i = 0; i < rows.count(); ++i) {
            if (rows.code(i) == codeBothRow) {
                firstPairedRow = i;
                break;
            }
        }

        attachHandlers();

        if (settings.resultsScrollBar[0] == 'Y' || settings.resultsScrollBar[0] == 'y') {
            IWindow* client = clientOf(screen);
            scrollBar = new IScrollBar(resultsScrollBarId, client, client);
            if (auto* canvas = dynamic_cast<IMultiCellCanvas*>(client))
                canvas->addToCell(scrollBar, 2, 1, 1, 1);
        }
    }

    screen->setFontSize(settings.resultsFontSize);
    screen->columnCap = 80;
    // The frame is resized here on purpose; with the handler off, windowResized does not lay out a
    // second time in the middle of it.
    ResizeHandler::disable();
    screen->layoutResultsFrame(2);
    ResizeHandler::enable();
    if (resultsServices.placeHelpWindow && frame != nullptr)
        resultsServices.placeHelpWindow(frame->rect());

    // Painting is held back until the layout is complete, so the half-built screen does not show.
    if (frame != nullptr)
        frame->enableUpdate(false);
    layout();
    showScreenSize();
    if (frame != nullptr)
        frame->enableUpdate(true);

    const int32_t scrollingBefore = mouseScrollingOff;
    startMouseScrolling(screen);
    // The layout drew the status row before mouse scrolling started; its
    // indicator shows the state it has now.
    if (mouseScrollingOff != scrollingBefore && !blockCursorMode)
        drawStatusLine();

    // leave does not touch exitKey, so 0 means the display is done; a print key leaves its code
    // there and the loop starts again after the job.
    for (;;) {
        runMessageLoop();
        if (exitKey == 0)
            return;
        runPrintJob();
    }
}

void ResultsScreen::runPrintJob() {
    // The job reads the rows and the line store on its own thread: until it
    // ends, the display neither moves nor redraws them.
    jobRunning = 1;
    switch (exitKey) {
    case KeyCode::F9:
        if (resultsServices.runThreeColumnPrint)
            resultsServices.runThreeColumnPrint();
        break;
    case KeyCode::F11:
        if (resultsServices.runOneColumnPrint)
            resultsServices.runOneColumnPrint(displayedSide);
        break;
    case KeyCode::F12:
        if (resultsServices.runMergedSave)
            resultsServices.runMergedSave(*this);
        break;
    // The remaining print keys, 'p' and 'P', ask for the settings report.
    default:
        if (resultsServices.runSettingsReport)
            resultsServices.runSettingsReport();
        break;
    }
    jobRunning = 0;
    if (resultsServices.closeSourcesForPrint)
        resultsServices.closeSourcesForPrint();
    if (resultsServices.closeListStream)
        resultsServices.closeListStream();
    // A resize that came during the job was only noted; it is laid out now. Otherwise splitLayout
    // is enough to replace the printing status row and redraw the panes.
    if (resizeHeld != 0 && frame != nullptr && !isFrameMinimized(*frame)) {
        resizeHeld = 0;
        layoutToFrame();
    } else {
        splitLayout();
    }
    // Has to be cleared before the next message loop, or leaving the display would run the same
    // job again.
    exitKey = 0;
    WinAlarm(IWindow::desktopWindow(), WA_NOTE);
}

void ResultsScreen::leave(bool nextScanPair) {
    // Clearing the flag makes the warning appear once: the next request to leave goes through
    // unless another row has been bounced in between.
    if (bouncedUnsaved) {
        bouncedUnsaved = 0;
        setMessageLine(" - Warning: Bounced Lines Have Not Been Saved -");
        drawHintLine();
        return;
    }
    stepper.stop();
    repeatTimer.stop();
    mouseScrollingOff = 1;
    showPointer(true);
    screen->clearScreen();
    settings.controllingSide = controllingSide;
    settings.splitMode = splitMode;
    // Steps off a separator before the line numbers are read; gotoLine puts a separator above the
    // found line back on top at the next start.
    if (topIsSeparator())
        topRow += 1;
    settings.oldDisplayPosition = topLineNumber(0);
    settings.newDisplayPosition = topLineNumber(1);
    settings.resultsFontSize = screen->pointSize;
    screen->trackResultsFrameMove();
    // Writes the settings to the file, so they must be filled in before this call.
    saveParameterFile();
    scanActive = nextScanPair ? 1 : 0;
    IThread::current().stopProcessingMsgs();
}

void ResultsScreen::preparePrint(int32_t key) {
    statusRow.drawPrinting(screenArea, displayedFileLabels(displayedSide, controllingSide));
    // The merged save opens no stream here: it checks the sources first and
    // touches the target only when the merged text is complete.
    if (key != KeyCode::F12 && resultsServices.openListStream)
        resultsServices.openListStream();
    // A nonzero result means that the sources could not be opened: the layout is restored and the
    // message loop goes on, with no job started.
    if (resultsServices.openSourcesForPrint && resultsServices.openSourcesForPrint() != 0) {
        splitLayout();
        return;
    }
    exitKey = key;
    IThread::current().stopProcessingMsgs();
}

// ---- Handler hooks

bool ResultsScreen::virtualKey(IKeyboardEvent& event) {
    // The job wait takes the keys of a job; none reaches the rows.
    if (jobRunning)
        return true;
    const int32_t code = translateKey(event);
    // A key without a code is left unhandled, so the event can still arrive as a character.
    if (code == 0)
        return false;
    processKey(code, event.isShiftDown());
    return true;
}

bool ResultsScreen::characterKey(IKeyboardEvent& event) {
    // The cast keeps characters above 127 from turning into negative key codes.
    const int32_t code = static_cast<uint8_t>(event.character());
    // During a job only its progress ticks reach the display.
    if (jobRunning && code != progressTickKey)
        return true;
    processKey(code, false);
    return true;
}

// Scroll-bar events are replayed as keys and so share the table's steps. While input is held they
// are consumed without effect.
bool ResultsScreen::lineUp(IScrollEvent&) {
    if (!inputHeld())
        processKey(KeyCode::UP, false);
    return true;
}

bool ResultsScreen::lineDown(IScrollEvent&) {
    if (!inputHeld())
        processKey(KeyCode::DOWN, false);
    return true;
}

// Sends '-' rather than the Page Up code, so paging with the scroll bar halts at separators.
bool ResultsScreen::pageUp(IScrollEvent&) {
    if (!inputHeld())
        processKey('-', false);
    return true;
}

bool ResultsScreen::pageDown(IScrollEvent&) {
    if (!inputHeld())
        processKey('+', false);
    return true;
}

bool ResultsScreen::scrollBoxTrack(IScrollEvent& event) {
    if (inputHeld())
        return true;
    const int32_t position = event.newScrollBoxPosition();
    // The position counts units, not rows: at 4 rows to a unit, position 100 is row 400. A
    // negative position is taken as 0, and the result is held to the last row.
    uint32_t row = rowsPerScrollUnit * static_cast<uint32_t>(position < 0 ? 0 : position);
    if (rows.count() > 0 && row > rows.count() - 1)
        row = rows.count() - 1;
    topRow = row;
    processKey(repaintAfterDragKey, false);
    return true;
}

bool ResultsScreen::scrollBoxPosition(IScrollEvent& event) {
    return scrollBoxTrack(event);
}

bool ResultsScreen::windowResized(IResizeEvent&) {
    if (frame == nullptr || isFrameMinimized(*frame))
        return false;
    // The layout would redraw rows that the job is reading, so the resize is only noted for
    // runPrintJob.
    if (jobRunning) {
        resizeHeld = 1;
        return false;
    }
    layoutToFrame();
    // repaint leaves the status row to an open find field, so the prompt has to be drawn again
    // after the layout.
    if (findField.isOpen())
        findField.showPrompt(screenArea);
    return false;
}

void ResultsScreen::layoutToFrame() {
    // A block-mode walk ends here: the repaint of the new layout would
    // otherwise only cancel it and leave the rows undrawn.
    stepper.stop();
    ResizeHandler::disable();
    screen->layoutResultsFrame(0);
    ResizeHandler::enable();
    layout();
    showScreenSize();
}

// Gives up the captured pointer and shows it again, so that mouse scrolling does not go on while
// another window has the focus.
bool ResultsScreen::focusLost() {
    if (screen->hasPointerCaptured())
        screen->releasePointer();
    mouseScrollingOff = 1;
    showPointer(true);
    return false;
}

// ---- Bounce

void ResultsScreen::toggleBounce(uint32_t row) {
    // A separator row or the end row takes nothing, so its mark would only
    // warn of bounces that change nothing.
    DisplayBounceRows bounceRows(rows, store, rows.count());
    if (!isRowMarkable(bounceRows, row))
        return;
    rows.flipBounce(row);
    // leave reads this flag to give its warning.
    bouncedUnsaved = 1;
}

bool ResultsScreen::isRowTaken(uint32_t row) {
    DisplayBounceRows bounceRows(rows, store, rows.count());
    // The leading :: picks the free function; without it the member's own name would hide it.
    return ::isRowTaken(bounceRows, row);
}
