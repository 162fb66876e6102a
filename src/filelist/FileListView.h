#pragma once
// The state of the file list screen (one list at a time) and its key and
// mouse parts.

#include "console/KeyRouter.h"
#include "filelist/FileListScreen.h"
#include "files/FileSpec.h"
#include "platform/IMouseEvent.h"
#include "platform/MouseHandler.h"

#include <cstdint>

struct FileListView {
    char displayBuffer[specSize];  // the shown form of an entry's name
    int32_t cursorInPage;          // the cursor entry within the page
    int32_t clickedIndex;          // page index of the entry last pressed on
    int32_t pagingShown;           // "Page Up / Down" on the bottom row
    int32_t firstShown;            // scan list index of the first shown entry
    int32_t shownCount;            // entries on the page
    int32_t selectLast;            // after the next redraw: cursor on the last entry
    int32_t pageSize;              // columns x rowsPerColumn
    int32_t listResult;
    int32_t savedCursorColumn;     // the prompt field's first cell
    int32_t savedCursorRow;
    int32_t columnWidth;
    int32_t cursorColumnOffset;
    int32_t rowInColumn;
    int32_t firstColumn;
    int32_t firstRow;
    int32_t rowsPerColumn;
    int32_t lead;                  // how far into the page a centred redraw goes
};

extern FileListView fileListView;

// The key code a mouse press on an entry reaches FileListScreen::listKey with.
inline constexpr int32_t LIST_PICK = -301;

// The list's prompt line and where its texts stand on the bottom row.
inline constexpr const char* listPromptLine = " Select File  ENTER-select  F7-Lock  ESC-abort";
inline constexpr int32_t listDateColumn = 50;
inline constexpr int32_t listStatusColumn = 66;
// A name longer than this is cut to one less and followed by character 175.
inline constexpr int32_t longestShownName = 78;

class FileListMouse : public MouseHandler {
public:
    explicit FileListMouse(FileListScreen& screen) : screen_(screen) {}

protected:
    bool mouseClicked(IMouseClickEvent& event) override { return screen_.mouseClicked(event); }

private:
    FileListScreen& screen_;
};

// A spec's list screen with its keyboard part (key member
// FileListScreen::listKey) and its mouse part; the mouse part is destroyed
// first, the screen last.
struct FileListParts {
    explicit FileListParts(FileSpec& spec)
        : screen(spec), keyboard(&screen, &FileListScreen::listKey), mouse(screen) {}
    FileListScreen screen;
    KeyRouter<FileListScreen> keyboard;
    FileListMouse mouse;
};
