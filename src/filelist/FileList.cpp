// The file list screen: showing the scan list as pages of columns below the
// prompts, and putting a located file into the spec without the list.

#include "filelist/FileListView.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/ScreenLines.h"
#include "files/DirectoryScan.h"
#include "files/PathParts.h"
#include "files/PathText.h"
#include "platform/IKeyboardEvent.h"
#include "platform/IThread.h"
#include "platform/WindowLookup.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t maxListColumns = 5;
constexpr char cutMark = static_cast<char>(175);

void deleteParts(FileListParts* parts) { delete parts; }

Attribute softAttribute() { return settings.colorAttributes[3]; }
Attribute highlightedAttribute() { return settings.colorAttributes[1]; }
Attribute reverseAttribute() { return settings.colorAttributes[2]; }

}  // namespace

// Returns the shared display buffer, so the text must be used before the next call. A name that is
// one character too long loses two and gains the cut mark, which makes it exactly longestShownName
// long.
const char* FileListScreen::displayName(int32_t entry) {
    char* shown = fileListView.displayBuffer;
    const char* name = entries[entry].name;
    std::size_t length = std::strlen(name);
    const bool cut = length > static_cast<std::size_t>(longestShownName);
    if (cut)
        length = longestShownName - 1;
    for (std::size_t i = 0; i < length; ++i) {
        // Control bytes in a name would move the screen cursor.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        shown[i] = c < 32 || c == 127 ? '?' : name[i];
    }
    if (cut)
        shown[length++] = cutMark;
    shown[length] = '\0';
    return shown;
}

// Builds the list parts on the first call for a spec; later calls give the same screen.
FileListScreen& fileListOf(FileSpec& spec) {
    if (!spec.listParts)
        spec.listParts = {new FileListParts(spec), &deleteParts};
    return spec.listParts->screen;
}

// Runs the list as a modal step: it returns once endList has stopped the message loop. The result
// is 10 for an empty list or Escape, -1 or -2 after a choice by Ctrl+Enter or F3.
int32_t FileListScreen::show() {
    FileListView& v = fileListView;
    if (entryCount == 0 || theScreen == nullptr) {
        setMessageLine("No Files Found");
        return 10;
    }
    // Entries use row 15 up to the row above the bottom one: 25 rows leave 10. At least one is
    // kept because the layout divides by this number.
    v.rowsPerColumn = std::max(theScreen->rows - 15, 1);
    v.firstRow = 15;
    v.firstColumn = 2;
    v.selectLast = 0;
    // For now this is the entry to put the cursor on; drawList turns it into the first entry of
    // the page.
    v.firstShown = std::min(currentEntry, listedEntryCount() - 1);
    v.listResult = 0;
    v.savedCursorColumn = theScreen->cursorColumn;
    v.savedCursorRow = theScreen->cursorRow;

    theScreen->writePromptLine(listPromptLine);
    drawList(1);

    IWindow* client = clientOf(theScreen);
    spec_.listParts->keyboard.handleEventsFor(client);
    spec_.listParts->mouse.handleEventsFor(client);
    // An unattended run answers the list with Escape, as it does the prompts.
    if (batchMode)
        theScreen->postEvent(PostedKeyEvent::forVirtualKey(theScreen, VK_ESC));
    runMessageLoop();
    return v.listResult;
}

void FileListScreen::endList() {
    IWindow* client = clientOf(theScreen);
    spec_.listParts->mouse.stopHandlingEventsFor(client);
    spec_.listParts->keyboard.stopHandlingEventsFor(client);
    IThread::current().stopProcessingMsgs();
}

void FileListScreen::drawList(int32_t centred) {
    FileListView& v = fileListView;
    CellWindow& screen = *theScreen;
    endPromptNavigation();
    screen.acquirePS();

    screen.attribute = softAttribute();
    for (int32_t row = v.firstRow; row < screen.rows; ++row) {
        screen.setCursor(1, row);
        screen.clearToEol();
    }

    // With 80 columns and a longest name of 18, four columns of 20 cells fit; a name wider than
    // the screen still gets one.
    const int32_t listColumns = std::clamp(screen.columns / (longestEntryName + 2), 1, maxListColumns);
    v.columnWidth = screen.columns / listColumns;
    v.pageSize = listColumns * v.rowsPerColumn;
    v.lead = !centred ? 0 : listColumns == 1 ? v.rowsPerColumn / 2 : v.rowsPerColumn;

    // The entry k goes under the cursor, up to lead entries into the page,
    // and the page shows as many entries as the list has to fill it.
    const int32_t listed = listedEntryCount();
    const int32_t k = std::clamp(v.firstShown, 0, std::max(listed - 1, 0));
    const int32_t offset = std::min(v.lead, k);
    // With 100 entries, a page of 40 and a lead of 10, entry 50 gives a page from 40 with the
    // cursor at 10. Entry 95 would start at 85, so the page is held at 60 and the cursor lands on
    // 35.
    v.firstShown = std::max(0, std::min(k - offset, listed - v.pageSize));
    v.cursorInPage = k - v.firstShown;

    v.shownCount = 0;
    while (v.shownCount < v.pageSize && v.firstShown + v.shownCount < listed) {
        const int32_t page = v.shownCount;
        screen.setCursor(v.firstColumn + (page / v.rowsPerColumn) * v.columnWidth,
                         v.firstRow + page % v.rowsPerColumn);
        const int32_t index = v.firstShown + page;
        screen.write(displayName(index));
        if (entries[index].attributes & directoryAttribute)
            screen.write("/");
        ++v.shownCount;
    }

    screen.setCursor(listStatusColumn, screen.rows);
    screen.attribute = reverseAttribute();
    if (entriesTruncated) {
        screen.write("Too Many Files");
    } else if (v.firstShown > 0 || listed > v.pageSize) {
        screen.write("Page Up / Down");
        v.pagingShown = 1;
    } else {
        screen.write("              ");
        v.pagingShown = 0;
    }

    if (v.shownCount > 0) {
        // A request by listKey to end on the last entry holds for one drawing and overrides the
        // cursor place found above.
        if (v.selectLast) {
            v.selectLast = 0;
            v.cursorInPage = v.shownCount - 1;
        }
        // Key 0 moves nothing; it highlights the cursor entry and shows its date. The cursor is
        // inside the page here, so this call can't draw the list again.
        listKey(0);
    }
    screen.releasePS();
}

int32_t acceptCurrent(FileSpec& file) {
    std::string path(file.spec);
    const std::size_t slash = path.rfind('/');
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    path += file.currentName;
    // Equality is too long as well, since the field needs room for the NUL; the spec is unchanged
    // then.
    if (path.size() >= specSize)
        return 0;
    copyToField(file.spec, specSize, path);
    if (theScreen == nullptr)
        return 1;
    CellWindow& screen = *theScreen;
    const int32_t column = screen.cursorColumn;
    const int32_t row = screen.cursorRow;
    screen.attribute = highlightedAttribute();
    screen.clearToEol();
    const std::string shown = shownText(file.spec);
    writeFittedLine(shown.c_str(), static_cast<int32_t>(shown.size()));
    screen.setCursor(column, row);
    return 1;
}
