// Find and find next in the results display: the find field on the status
// row, and the search of the displayed file's lines, case ignored.
#include "results/ResultsScreen.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "platform/IKeyboardEvent.h"
#include "results/RowRenderingScreen.h"
#include "settings/SettingsBlock.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The find field starts after " Find String:" and a blank.
constexpr int32_t findFieldColumn = 15;
constexpr int32_t findFieldWidth = 65;

}  // namespace

void ResultsScreen::openFind() {
    findOpen = 1;
    findEntry[0] = '\0';
    showFindPrompt();
    screen->setCursor(findFieldColumn, 1);
    findField.beginEdit(findEntry);
    findField.width = findFieldWidth;
    findField.textAttribute = settings.colorAttributes[2];
    findField.clearAttribute = settings.colorAttributes[2];
    findField.redraw();
    findField.activate();
}

void ResultsScreen::showFindPrompt() {
    drawTextRow(screenArea, 0, " Find String:");
    screen->setCursorMode(CursorMode::UNDERLINE);
    // Once the field is bound, its redraw puts the cursor back at its text.
    if (findField.buffer == findEntry)
        findField.redraw();
}

int32_t ResultsScreen::findFieldKey(int32_t key) {
    if (key == KeyCode::ESC) {
        findOpen = 0;
        findField.deactivate();
        splitLayout();
    } else if (key == KeyCode::ENTER || key == KeyCode::ENTER_ALT) {
        for (char* p = findEntry; *p != '\0'; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (findEntry[0] != '\0')
            std::snprintf(findText, sizeof findText, "%.79s", findEntry);
        findNextRow = topRow;
        findOpen = 0;
        findField.deactivate();
        screen->postEvent(PostedKeyEvent::forCharacter(screen, 'N'));
    }
    return 0;
}

void ResultsScreen::findNext() {
    char text[maxRowCells + 8];
    for (uint32_t r = findNextRow; r < rows.count(); ++r) {
        if (!rows.hasSide(r, displayedSide))
            continue;
        store.lineText(text, rows.sideRecord(r, displayedSide));
        const char* hit = std::strstr(text, findText);
        if (hit == nullptr)
            continue;
        const int32_t h = static_cast<int32_t>(hit - text);
        const int32_t length = static_cast<int32_t>(std::strlen(findText));
        topRow = r;
        findNextRow = r + 1;
        int32_t w = leftPaneWidth - 7;
        if (settings.lineNumbers == 1)
            w += 5;
        if (h + length > horizontalOffset + w)
            horizontalOffset = h + length - w;
        if (horizontalOffset >= h)
            horizontalOffset = h - 1;
        if (horizontalOffset < 0)
            horizontalOffset = 0;
        splitLayout();
        return;
    }
    findNextRow = 0;
    setMessageLine(" *** Text Not Found *** ");
    drawHintLine();
}
