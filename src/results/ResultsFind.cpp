// Find and find next in the results display: the find field on the status
// row, and the search of the displayed file's lines, case ignored.
#include "results/ResultsScreen.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "platform/core/IKeyboardEvent.h"
#include "settings/SettingsBlock.h"

#include <cstring>

void ResultsScreen::openFind() {
    findField.open(screenArea, settings.colorAttributes[2]);
}

// The constructor hands this to findField as its key callback. Escape needs splitLayout because
// the field covered the status row.
int32_t ResultsScreen::findFieldKey(int32_t key) {
    if (key == KeyCode::ESC) {
        findField.cancel();
        splitLayout();
    } else if (key == KeyCode::ENTER || key == KeyCode::ENTER_ALT) {
        findField.accept(topRow);
        // The search is not run from inside the callback; the posted 'N' reaches findNext through
        // the key table like a typed key.
        screen->postEvent(PostedKeyEvent::forCharacter(screen, 'N'));
    }
    return 0;
}

void ResultsScreen::findNext() {
    uint32_t row = 0;
    int32_t h = 0;
    if (findField.findNext(rows, store, displayedSide, row, h)) {
        const int32_t length = static_cast<int32_t>(std::strlen(findField.text()));
        topRow = row;
        int32_t w = leftPaneWidth - 7;
        if (settings.lineNumbers == 1)
            w += 5;
        // Brings the end of the match into view. With w = 73, offset 0, h = 100 and length 5, the
        // offset becomes 32.
        if (h + length > horizontalOffset + w)
            horizontalOffset = h + length - w;
        // A match at or left of the offset gets one cell of context before it; h = 0 would give
        // -1, hence the clamp below.
        if (horizontalOffset >= h)
            horizontalOffset = h - 1;
        if (horizontalOffset < 0)
            horizontalOffset = 0;
        splitLayout();
        return;
    }
    setMessageLine(" *** Text Not Found *** ");
    drawHintLine();
}
