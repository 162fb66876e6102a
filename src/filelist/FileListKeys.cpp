// The file list's keys: cursor moves, paging, jumps, and the selection of
// the cursor entry (a file ends the list, a directory is entered).

#include "filelist/FileListView.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/ScreenLines.h"
#include "files/DirectoryScan.h"
#include "files/PathParts.h"
#include "files/PathText.h"
#include "platform/IKeyboardEvent.h"
#include "platform/SystemServices.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Folds ASCII letters only, whatever the locale.
int32_t lowerCase(int32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool isDirectoryEntry(int32_t index) { return (entries[index].attributes & directoryAttribute) != 0; }

// The cell of a page entry.
void entryCell(int32_t page, int32_t& column, int32_t& row) {
    const FileListView& v = fileListView;
    // This must place entries as drawList does, and mouseClicked computes the reverse. With 10
    // rows, entry 23 is in the third column, fourth row.
    column = v.firstColumn + (page / v.rowsPerColumn) * v.columnWidth;
    row = v.firstRow + page % v.rowsPerColumn;
}

// The directory part of a path without its last '/' ("" for the root).
std::string parentOf(const std::string& directory) {
    const std::size_t slash = directory.rfind('/');
    return slash == std::string::npos ? std::string() : directory.substr(0, slash);
}

}  // namespace

// Works in stages: the old cursor entry goes back to its plain colour, a move key changes
// cursorInPage, the new entry is highlighted, and then the other keys act. A move off either end
// scrolls through drawList, which comes back here with key 0.
void FileListScreen::listKey(int32_t key) {
    FileListView& v = fileListView;
    CellWindow& screen = *theScreen;
    screen.setCursorMode(CursorMode::OFF);
    int32_t column = 0;
    int32_t row = 0;
    if (v.cursorInPage >= 0 && v.cursorInPage < v.shownCount) {
        entryCell(v.cursorInPage, column, row);
        screen.setCursor(column, row);
        screen.attribute = settings.colorAttributes[3];
        // The name is rewritten at the same length, so the '/' that drawList put behind a
        // directory stays on the screen.
        screen.write(displayName(v.firstShown + v.cursorInPage));
    }

    switch (key) {
    case KeyCode::DOWN:
    case KeyCode::SPACE:
        ++v.cursorInPage;
        break;
    case KeyCode::UP:
        --v.cursorInPage;
        break;
    case KeyCode::RIGHT:
        // A column step needs an entry at its target: with 10 rows and 25 entries shown, 12 moves
        // to 22 but 17 stays.
        if (v.cursorInPage + v.rowsPerColumn < v.shownCount)
            v.cursorInPage += v.rowsPerColumn;
        break;
    case KeyCode::LEFT:
        if (v.cursorInPage - v.rowsPerColumn >= 0)
            v.cursorInPage -= v.rowsPerColumn;
        break;
    case LIST_PICK:
        v.cursorInPage = v.clickedIndex;
        break;
    default:
        break;
    }

    // Up from the top entry scrolls back by one; the returns here skip the painting below, which
    // drawList has done already.
    if (v.cursorInPage == -1) {
        v.firstShown = std::max(v.firstShown - 1, 0);
        drawList(0);
        return;
    }
    // Down from the last entry asks for one entry further. At the end of the list drawList pulls
    // the page back, and selectLast keeps the cursor on the last entry.
    if (v.cursorInPage == v.shownCount) {
        v.firstShown = std::min(v.firstShown + 1, listedEntryCount() - 1);
        v.selectLast = 1;
        drawList(0);
        return;
    }

    v.cursorInPage = std::clamp(v.cursorInPage, 0, std::max(v.shownCount - 1, 0));
    const int32_t current = v.firstShown + v.cursorInPage;
    entryCell(v.cursorInPage, column, row);
    v.cursorColumnOffset = column - v.firstColumn;
    v.rowInColumn = row - v.firstRow;
    screen.setCursor(column, row);
    screen.attribute = settings.colorAttributes[1];
    screen.write(displayName(current));

    char when[20] = {};
    std::tm local{};
    const std::time_t modified = entryModified(current);
    if (localtime_r(&modified, &local) != nullptr)
        std::strftime(when, sizeof when, "%m-%d-%y %H:%M", &local);
    screen.setCursor(listDateColumn, screen.rows);
    screen.attribute = settings.colorAttributes[2];
    screen.write(when);
    // Writing the date moved the cursor.
    screen.setCursor(column, row);
    screen.setCursorMode(CursorMode::UNDERLINE);

    switch (key) {
    case KeyCode::ESC:
        scanActive = 0;
        v.listResult = 10;
        endList();
        break;
    case KeyCode::PAGE_DOWN:
        // With 100 entries and pages of 40, the starts are 0, 40 and then 60: drawList pulls 80
        // back, leaving the cursor on entry 80.
        if (v.firstShown < listedEntryCount() - v.pageSize) {
            v.firstShown += v.pageSize;
            drawList(0);
        }
        break;
    case KeyCode::PAGE_UP:
        v.firstShown = std::max(v.firstShown - v.pageSize, 0);
        drawList(0);
        break;
    case KeyCode::HOME: {
        const int32_t listed = listedEntryCount();
        int32_t first = 0;
        // Home means the first entry that is not a directory, or entry 0 when there is no such
        // entry.
        while (first < listed && isDirectoryEntry(first))
            ++first;
        v.firstShown = first < listed ? first : 0;
        drawList(0);
        break;
    }
    case KeyCode::END:
        v.firstShown = std::max(listedEntryCount() - v.pageSize, 0);
        v.selectLast = 1;
        drawList(0);
        break;
    case KeyCode::ENTER:
    case KeyCode::ENTER_ALT:
    case KeyCode::CTRL_ENTER:
    case KeyCode::F3:
    case KeyCode::F7:
        selectCursorEntry(key);
        break;
    case KeyCode::F6: {
        const bool shift = (WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000) != 0;
        screen.stepFont(shift ? -1 : 1);
        settings.promptFontSize = screen.pointSize;
        break;
    }
    default:
        if (key > ' ' && key < 128) {
            // Jump to the first entry whose key starts at or after the
            // character.
            const int32_t wanted = lowerCase(key);
            const int32_t listed = listedEntryCount();
            int32_t at = 0;
            for (; at < listed; ++at) {
                if (lowerCase(static_cast<unsigned char>(scanEntryKey(at)[0])) >= wanted)
                    break;
            }
            // When no entry qualifies, at equals listed and the last entry is used.
            v.firstShown = std::min(at, listed - 1);
            drawList(1);
        }
        break;
    }
}

// Builds the new path first and touches the spec only once the length fits. A directory that lists
// entries returns without endList, so the message loop keeps running over them.
void FileListScreen::selectCursorEntry(int32_t key) {
    FileListView& v = fileListView;
    if (key == KeyCode::CTRL_ENTER)
        v.listResult = -1;
    else if (key == KeyCode::F3)
        v.listResult = -2;
    const DirEntry& entry = entries[v.firstShown + v.cursorInPage];
    const bool directory = (entry.attributes & directoryAttribute) != 0;

    // The entry's name is taken as the directory gives it: it is not cleaned
    // as typed text is, nor read as a pattern or a device, so quotes,
    // blanks, backslashes and wild cards in it stay.
    const std::string current(spec_.spec);
    const std::size_t slash = current.rfind('/');
    // directoryText is empty both for the root and for a bare name; prefix tells them apart, being
    // "/" for the root.
    std::string directoryText = slash == std::string::npos ? std::string() : current.substr(0, slash);
    const std::string prefix = slash == std::string::npos ? std::string() : directoryText + "/";
    std::string chosen;
    std::string pattern;
    if (directory && std::strcmp(entry.name, "..") == 0) {
        // Up by the text: an absolute directory loses its last component, a
        // relative one (a name used as typed) gets "..".
        chosen = current.starts_with('/') ? parentOf(directoryText) + "/" : prefix + "../";
        pattern = spec_.namePattern;
    } else if (directory) {
        chosen = prefix + entry.name + "/";
        pattern = spec_.namePattern;
    } else {
        chosen = prefix + entry.name;
    }
    // An exact fit is refused too, for the NUL. The spec is still unchanged, so the list can go on
    // as it was.
    if (chosen.size() + pattern.size() >= specSize) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        return;
    }
    spec_.resolveLiteral(chosen, pattern);
    if (spec_.tooLong) {
        // Nothing fits; the list stays on the directory it shows.
        spec_.resolveLiteral(std::string(directoryPart(current)), spec_.namePattern);
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        return;
    }
    spec_.locateCurrent();

    CellWindow& screen = *theScreen;
    // show saved this prompt position. The old text is cleared first because the new path may be
    // shorter.
    screen.setCursor(v.savedCursorColumn, v.savedCursorRow);
    screen.attribute = settings.colorAttributes[1];
    screen.clearToEol();
    const std::string shown = shownText(spec_.spec);
    writeFittedLine(shown.c_str(), static_cast<int32_t>(shown.size()));
    screen.setCursor(v.savedCursorColumn, v.savedCursorRow);

    if (spec_.hasWildcard) {
        spec_.scanDirectory(0);
        spec_.locateCurrent();
        if (entryCount == 0) {
            // An unreadable directory lists nothing to go on from.
            setMessageLine("No Files Found");
            v.listResult = 10;
            endList();
            return;
        }
        v.firstShown = 0;
        drawList(0);
        return;
    }
    // Apart from this flag, F7 selects just as Enter does.
    if (key == KeyCode::F7)
        spec_.isPattern = 0;
    endList();
}
