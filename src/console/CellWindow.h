#pragma once
// The cell window: a window that behaves like a text-mode screen. It keeps a
// grid of character cells (a character byte and an Attribute byte each), a
// current attribute for new text and a blinking text cursor, and draws the
// cells itself, one run of equal attribute per string.
//
// The program has one, theScreen. Its fields are public: other screens read
// the grid size and the cursor, and assign the attribute directly.
//
// Threads: everything runs on the window thread except the comparison job's
// progress writing (setCursor, printf, write) from its worker while the
// cursor mode is OFF. The planes, the cursor fields and the dirty range are
// guarded by the layer's drawing lock, so that writing and painting never
// race.
//
// Positions: cells (column, row) are 1-based from the upper left corner;
// the region operations take 0-based rows and columns; pixels count from
// the lower left corner of the window.

#include "console/Attribute.h"
#include "platform/core/GraphicListCanvas.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/ITimer.h"
#include "platform/core/PresentationSpace.h"
#include "platform/core/WindowHandlers.h"

#include <cstdint>

class IFrameWindow;

class CellWindow : public GraphicListCanvas {
public:
    static constexpr int32_t planeCells = 200 * 76;
    static constexpr int64_t blinkIntervalMs = 225;

    // A child window of the given parent and owner, 80 x 25 cells of the
    // fixed-pitch font at 11 points. The blink timer starts with the first
    // setCursor.
    CellWindow(uint32_t windowId, IWindow* parent, IWindow* owner);
    ~CellWindow() override;

    // ---- Cursor
    // Moves the cursor; erases an image left elsewhere and starts the blink
    // when the mode is not OFF. The new image shows at the next blink.
    void setCursor(int32_t column, int32_t row);
    // OFF stops the blink timer first; then setCursor at the same cell.
    void setCursorMode(CursorMode mode);
    // Repaints the cell of a cursor image that stands elsewhere than the
    // cursor cell.
    void eraseCursor();
    // The blink timer's callback (window thread).
    void blinkCursor();

    // ---- Text output. Each operation that stores cells repaints them.
    // Stores the text at the cursor: 10 moves one row down, 13 to column 1,
    // other bytes are stored and wrap from the last column to the next row.
    void write(const char* text);
    // As write; the bytes 7, 8, 9 and 11 store nothing and switch the
    // attribute to Soft, Highlighted, Normal and Reverse.
    void writeMarkup(const char* text);
    // Formats into 204 bytes (a longer result is cut) and writes it.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void putChar(char character);
    // Copies (character, attribute) pairs into the cells from (column1,
    // row1) to (column2, row2) in reading order; the cursor stays.
    void putCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2, const uint8_t* pairs);
    // Blanks from the cursor to the end of its row; the cursor stays.
    void clearToEol();
    // Blanks every cell; cursor to (1, 1).
    void clearScreen();
    // A double rule across the row; the cursor ends at column 1 below it.
    void drawRule(int32_t row);
    // The bottom row in Reverse with the text; the attribute stays Reverse.
    void writePromptLine(const char* text);
    // Clears the screen, row 1 a Reverse bar with the text, cursor (1, 3).
    void showTitle(const char* text);
    // Fills every cell with a pattern of digits and attributes; draws nothing.
    void fillTestPattern();

    // ---- Painting
    // Repaints the dirty range.
    void flushDirty();
    // Hold one presentation space for a batch of writes (window thread).
    // Acquiring twice, or releasing none, stops the program.
    void acquirePS();
    void releasePS();

    // ---- Region operations (0-based, inclusive). Both planes and the pixels
    // move by one row or column; the vacated row or column keeps its cells.
    void insertLine(int32_t r1, int32_t c1, int32_t r2, int32_t c2);
    void deleteLine(int32_t r1, int32_t c1, int32_t r2, int32_t c2);
    void insertChar(int32_t r1, int32_t c1, int32_t r2, int32_t c2);
    void deleteChar(int32_t r1, int32_t c1, int32_t r2, int32_t c2);

    // ---- Mouse
    // The 1-based cell under a click's position on this window; positions
    // off the grid give cells outside 1..columns and 1..rows.
    void cellAt(const IMouseClickEvent& event, int32_t& column, int32_t& row) const;

    // ---- Geometry, fonts and frame placement
    // A size in 2..18 (|argument| > 1, limited), or a step from the current
    // font: 1 or 0 one point smaller, -1 one larger, wrapping 2 <-> 18.
    void setFontSize(int32_t sizeOrStep);
    // setFontSize, then lays the frame out again by the placement mode.
    void stepFont(int32_t sizeOrStep);
    // Sets columns and rows from a pixel size; returns the grid's size.
    ISize snapToGrid(const ISize& pixels);
    // Sizes and places the frame around a prompt-screen grid. how 1: in the
    // maximized rectangle; 2: in the saved prompt area (or the maximized
    // rectangle when none); else where the frame stands.
    void fitFrameToGrid(int32_t columns, int32_t rows, int32_t how);
    // Sizes the grid to the frame and places it for the results display.
    void layoutResultsFrame(int32_t how);
    // Move the saved area by how far the frame moved since it was placed.
    void trackPromptFrameMove();
    void trackResultsFrameMove();
    // What the frame's client holds beside the screen.
    ISize clientExtraSize() const;
    // True when the cells lie wholly on the desktop.
    bool isCellRectOnDesktop(int32_t column1, int32_t row1, int32_t column2, int32_t row2) const;

    // ---- Fields
    HPS heldPS = nullptr;
    int32_t columns = 80;
    int32_t rows = 25;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t descender = 0;
    int32_t pointSize = 0;
    int32_t columnCap = 80;
    int32_t attribute = 0x70;
    int32_t cursorColumn = 1;
    int32_t cursorRow = 1;
    int32_t paintSuppressed = 0;
    int32_t firstRow = 0;
    int32_t lastRow = -1;
    int32_t firstColumn = 0;
    int32_t lastColumn = -1;
    int32_t firstIndex = 0;
    int32_t lastIndex = -1;
    int32_t runStart = 0;
    int32_t runEnd = 0;
    ITimer blinkTimer;
    int32_t cursorDrawn = 0;
    int32_t drawnColumn = 0;
    int32_t drawnRow = 0;
    CursorMode cursorMode = CursorMode::UNDERLINE;
    uint8_t chars[planeCells] = {};
    uint8_t attrs[planeCells] = {};

private:
    class PaintPart : public PaintHandler {
    public:
        explicit PaintPart(CellWindow& screen) : screen_(screen) {}

    protected:
        bool paintWindow(IPaintEvent& event) override { return screen_.paintWindow(event); }

    private:
        CellWindow& screen_;
    };
    class ResizePart : public ResizeHandler {
    public:
        explicit ResizePart(CellWindow& screen) : screen_(screen) {}

    protected:
        bool windowResized(IResizeEvent& event) override { return screen_.windowResized(event); }

    private:
        CellWindow& screen_;
    };
    class CommandPart : public CommandHandler {
    public:
        explicit CommandPart(CellWindow& screen) : screen_(screen) {}

    protected:
        bool systemCommand(ICommandEvent& event) override { return screen_.systemCommand(event); }

    private:
        CellWindow& screen_;
    };

    // The hooks of the three parts.
    bool paintWindow(IPaintEvent& event);
    bool windowResized(IResizeEvent& event);
    bool systemCommand(ICommandEvent& event);

    void storeText(const char* text, bool markup);
    // Sets the dirty range to the cells fromIndex..toIndex (cut at the
    // grid's end).
    void markDirty(int32_t fromIndex, int32_t toIndex);
    // Draws the cells first..last of one row as runs of equal attribute,
    // starting at pixel x; runAttribute carries from row to row.
    void drawRowRuns(HPS ps, int32_t row, int32_t x, int32_t first, int32_t last, int32_t& runAttribute,
                     int32_t& start);
    void moveRows(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t direction);
    void moveColumns(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t direction);
    void scrollRegion(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t dx, int32_t dy);
    // Sizes the window to a grid size and makes it the minimum size too.
    void applyGridSize(const ISize& size);
    // The rectangle to place the frame in: how 1 the maximized rectangle,
    // 2 the saved area (or maximized when all zero), else the frame's own.
    IRectangle placementArea(const IFrameWindow& frame, int32_t how, const IRectangle& saved) const;
    // The screen's rectangle grown by half the extra size on each side.
    IRectangle clientRectAroundScreen() const;

    PaintPart paintPart_;
    ResizePart resizePart_;
    CommandPart commandPart_;
};

// The program's one cell window, set by the start-up when it builds it.
extern CellWindow* theScreen;

// Shows or hides the mouse pointer (a program with windows only). Repeated
// hides hide it once; one show brings it back.
void showPointer(bool show);
