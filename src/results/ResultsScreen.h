#pragma once
// The interactive results display of one comparison.
//
// Display preparation builds the screen on its worker thread, fills its rows
// (addRow, appendRecord) and leaves it in resultsScreen; the window thread
// then calls run, which attaches the screen as the keyboard, scroll, mouse,
// resize and focus handler of the windows that show it and returns when the
// user leaves (Esc, or F3 to go on with a directory scan). The screen draws
// into its CellWindow: a status row on top, one or two panes of file text,
// and a hint row at the bottom.
//
// Every input ends in processKey: keys, the scroll bar, the mouse, the
// block-mode step timer, the find field, and the layout's repaint request
// (repaintOnlyKey). processKey tries a table of steps in a fixed order; most
// steps end the key, a few (the cursor and block-mode keys, the moves, the
// clearing of a pending message) let the later steps and the repaint see it.

#include "platform/core/IScrollBar.h"
#include "platform/core/ITimer.h"
#include "results/BlockStepper.h"
#include "platform/core/KeyboardHandler.h"
#include "platform/core/MouseHandler.h"
#include "platform/core/WindowHandlers.h"
#include "results/DisplayRows.h"
#include "results/DisplayState.h"
#include "results/FindField.h"
#include "results/FocusHandler.h"
#include "results/HintRow.h"
#include "results/LineStore.h"
#include "results/Pane.h"
#include "results/RowRendering.h"
#include "results/StatusRow.h"
#include "settings/SplitMode.h"

#include <cstdint>

class CellWindow;
class IFrameWindow;

// Shift of the vertical split boundary from the middle of the screen.
extern int32_t activeSplitBoundary;
// The smaller of the two pane widths (the screen width outside the
// vertical splits).
extern int32_t visibleTextWidth;
// 1 while mouse scrolling is off (pointer shown and free).
extern int32_t mouseScrollingOff;
// 1 while block mode and the cursor are both on.
extern int32_t blockCursorMode;

class ResultsScreen : public KeyboardHandler,
                      public MouseHandler,
                      public ResizeHandler,
                      public ScrollHandler,
                      public FocusHandler {
public:
    // Built by display preparation with recordCount, the line store's window
    // size and theScreen, after displayRowCount and recordCount are sized:
    // the line store holds totalRecords records (recordsInMemory of them in
    // memory when it is paged), the rows have room for displayRowCount rows.
    // Attaches nothing and draws nothing. Stops the program when the store
    // or the rows cannot be had.
    ResultsScreen(uint32_t totalRecords, uint32_t recordsInMemory, CellWindow* screenWindow);
    ~ResultsScreen() override;

    // The whole interactive display; returns when the user leaves.
    void run();

    // ---- Filling (display preparation)
    void addRow(uint8_t code);
    void appendRecord();

    // ---- Layout and drawing
    void layout();
    void splitLayout();
    void showScreenSize();
    void drawHintLine();
    void updateScrollBar();
    void drawStatusLine();

    // ---- Keys and navigation
    void processKey(int32_t key, bool shift);
    void moveRows(uint32_t& row, int32_t direction, int32_t count, bool stopAtSeparator);
    bool stepRow(uint32_t& row, int32_t n);
    int32_t compareWithCursor(uint32_t row) const;
    bool isUnchangedPair(uint32_t row);
    bool topIsSeparator();
    uint32_t gotoLine(int32_t lineNumber, int32_t side);
    int32_t topLineNumber(int32_t side);
    void spinActivity();
    int32_t findFieldKey(int32_t key);
    void stepTick();

    // ---- Rendering of pane rows and of the status and hint rows
    int32_t paneSide(int32_t pane) const;
    // The descriptor of the next pane row of a pane that lists its own
    // file's lines; walk is the pane's, started at topRow.
    RowDescriptor sideRowDescriptor(int32_t pane, SideRowWalk& walk);
    RowDescriptor alignedRowDescriptor(int32_t pane, uint32_t r, bool cursor);

    // ---- Bounce
    void toggleBounce(uint32_t row);
    // True when the row's bounce unit is taken: the merged save writes its
    // lines from the other file, and the expanded vertical split shows it so.
    bool isRowTaken(uint32_t row);

    // ---- Mouse scrolling
    void mouseRepeatTick();

    // ---- Members, in the order of the display's record
    uint8_t displayedSide = 1;
    uint8_t splitMode = fullScreenSplit;
    uint32_t topRow = 0;
    uint32_t recordsStored = 0;
    uint32_t lastCursorRow = 0;
    uint32_t cursorRow = 0;
    uint32_t previousCursorRow = 0;
    uint32_t firstPairedRow = 0;
    int32_t firstRunDone = 0;
    uint8_t oldLineCode = 0;
    uint8_t newLineCode = 0;
    int32_t inSuppressedRun = 0;
    int32_t controllingSide = 0;
    int32_t cursorOn = 0;
    int32_t cursorPaneRow = -1;
    int32_t bouncedUnsaved = 0;
    int32_t blockMode = 0;
    // The records of the rows' lines, and the record display preparation
    // builds next (appendRecord stores it).
    LineStore store;
    LineRecord record;
    // The rows: codes, first records, bounce marks and what each covers.
    DisplayRows rows;
    CellWindow* screen = nullptr;
    IFrameWindow* frame = nullptr;
    IScrollBar* scrollBar = nullptr;
    uint32_t rowsPerScrollUnit = 1;
    Pane firstPane;
    Pane firstPaneDrawn;
    Pane secondPane;
    Pane secondPaneDrawn;
    CellArea textArea;
    CellArea screenArea;
    StatusRow statusRow;
    HintRow hintRow;
    ITimer repeatTimer;
    uint8_t heldButton = 0;
    IPoint pointerCentre;
    // The find field, the text searched for and where the next search
    // starts.
    FindField findField;
    int32_t exitKey = 0;
    // The block-mode walk of the cursor and its timer.
    BlockStepper stepper;
    // 1 while a print or save job started from the display runs: the rows
    // belong to the job, so no input may move or redraw them.
    int32_t jobRunning = 0;
    // A resize came while a job ran; it is laid out when the job ends.
    int32_t resizeHeld = 0;

protected:
    // ---- Handler hooks
    bool virtualKey(IKeyboardEvent& event) override;
    bool characterKey(IKeyboardEvent& event) override;
    bool mouseClicked(IMouseClickEvent& event) override;
    bool mouseMoved(IMouseEvent& event) override;
    bool windowResized(IResizeEvent& event) override;
    bool lineUp(IScrollEvent& event) override;
    bool lineDown(IScrollEvent& event) override;
    bool pageUp(IScrollEvent& event) override;
    bool pageDown(IScrollEvent& event) override;
    bool scrollBoxTrack(IScrollEvent& event) override;
    bool scrollBoxPosition(IScrollEvent& event) override;
    bool focusLost() override;

private:
    // ---- The steps of processKey
    // Whether the key is done with after a step, or the later steps see it.
    enum class KeyFlow { done, goOn };
    // One step: the keys it applies to and what it does with them; the
    // Shift state may be changed for the steps after it.
    struct KeyStep {
        bool (*applies)(int32_t key);
        KeyFlow (ResultsScreen::*action)(int32_t key, bool& shift);
    };
    KeyFlow admitToWalk(int32_t key, bool& shift);
    KeyFlow nextHintLine(int32_t key, bool& shift);
    KeyFlow clearPendingMessage(int32_t key, bool& shift);
    KeyFlow leaveDisplay(int32_t key, bool& shift);
    KeyFlow leaveForNextPair(int32_t key, bool& shift);
    KeyFlow spinStep(int32_t key, bool& shift);
    KeyFlow nextIndicatorMode(int32_t key, bool& shift);
    KeyFlow showOtherFileName(int32_t key, bool& shift);
    KeyFlow nextSplitMode(int32_t key, bool& shift);
    KeyFlow stepFontSize(int32_t key, bool& shift);
    KeyFlow swapControllingSide(int32_t key, bool& shift);
    KeyFlow toggleLineNumbers(int32_t key, bool& shift);
    KeyFlow printKey(int32_t key, bool& shift);
    KeyFlow toggleCursor(int32_t key, bool& shift);
    KeyFlow toggleBlockMode(int32_t key, bool& shift);
    KeyFlow updateBlockCursorMode(int32_t key, bool& shift);
    KeyFlow findKey(int32_t key, bool& shift);
    KeyFlow findNextKey(int32_t key, bool& shift);
    KeyFlow moveByKey(int32_t key, bool& shift);
    KeyFlow moveSideways(int32_t key, bool& shift);
    KeyFlow moveSplitBoundary(int32_t key, bool& shift);
    KeyFlow swapDisplayedSide(int32_t key, bool& shift);

    // The Esc and F3 actions: the unsaved-bounce warning, or the stored
    // display state, the parameter file save and the end of the loop.
    void leave(bool nextScanPair);
    // The print keys: the Printing rows, the Print To stream and the
    // sources; leaves the loop for run to start the job.
    void preparePrint(int32_t key);
    // The print job of exitKey, run between two message loops.
    void runPrintJob();
    // Up or Down with the cursor shown, with block mode.
    void moveCursor(int32_t key, int32_t direction, bool shift);
    // Toggles the rows between previousCursorRow and the cursor.
    void markRows();
    // The find prompt on the status row.
    void openFind();
    // True while input other than the job's own and the find field's keys
    // must leave the rows alone: during a job, and while the find field is
    // open.
    bool inputHeld() const { return jobRunning != 0 || findField.isOpen(); }
    // The layout after a change of the frame's size.
    void layoutToFrame();
    // The search from the find field's next row.
    void findNext();
    // The panes and the status row.
    void repaint();
    void repaintAligned();
    void repaintBySide();
    // Attaches and detaches the handler parts and the find field.
    void attachHandlers();
    void detachHandlers();
};

// The display of the last comparison, or null.
extern ResultsScreen* resultsScreen;
