// The framed error box of the prompt field: it shows messageLine over the
// lower screen area, sounds the alarm and waits for a key.

#include "console/PromptFieldEditor.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "platform/core/IThread.h"
#include "platform/core/SystemServices.h"
#include "settings/SettingsBlock.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* errorPromptText =
    "   E R R O R   -   P R E S S   A N Y   K E Y   T O   C O N T I N U E";
constexpr int32_t frameTopRow = 14;
constexpr int32_t firstMessageRow = 18;

void putCharAt(CellWindow& screen, int32_t column, int32_t row, uint8_t character) {
    screen.setCursor(column, row);
    screen.putChar(static_cast<char>(character));
}

}  // namespace

void PromptFieldEditor::drawErrorFrame() {
    CellWindow& s = *screen;
    s.attribute = settings.colorAttributes[1];
    for (int32_t r = frameTopRow + 1; r <= s.rows - 1; ++r) {
        s.setCursor(1, r);
        s.clearToEol();
        s.write("\xBA\x10");
        s.setCursor(s.columns - 1, r);
        s.write("\x11\xBA");
    }
    s.drawRule(frameTopRow);
    s.drawRule(s.rows - 1);
    putCharAt(s, 1, frameTopRow, 0xC9);
    putCharAt(s, s.columns, frameTopRow, 0xBB);
    putCharAt(s, 1, s.rows - 1, 0xC8);
    putCharAt(s, s.columns, s.rows - 1, 0xBC);
}

void PromptFieldEditor::writeMessageLines() {
    // One line a row, centred, at most columns - 6 characters; a longer
    // message breaks after the last blank that fits, or hard when there is
    // none. Lines past the box run over its lower rule; those below the
    // grid are not shown.
    CellWindow& s = *screen;
    const size_t room = static_cast<size_t>(s.columns - 6);
    char piece[256];
    for (int32_t r = firstMessageRow; messageLine[0] != 0; ++r) {
        const size_t remaining = std::strlen(messageLine);
        size_t take = remaining < room ? remaining : room;
        if (remaining > take) {
            for (size_t i = take; i > 0; --i)
                if (messageLine[i - 1] == ' ') {
                    take = i;
                    break;
                }
        }
        std::memcpy(piece, messageLine, take);
        piece[take] = 0;
        const int32_t length = static_cast<int32_t>(take);
        s.setCursor(s.columns / 2 - length / 2 + 1, r);
        s.write(piece);
        std::memmove(messageLine, messageLine + take, remaining - take + 1);
    }
}

void PromptFieldEditor::showError(int32_t wait) {
    if (messageLine[0] == 0)
        return;
    endPromptNavigation();
    std::fputc(7, stdout);
    std::fflush(stdout);
    drawErrorFrame();
    writeMessageLines();
    screen->writePromptLine(errorPromptText);
    clearMessageLine();
    // An error ends unattended answering.
    batchMode = 0;
    screen->setCursor(column, row);
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    waitingForKey = wait;
    useDismissKey(true);
    if (wait) {
        enableKeyboardPart(true);
        runMessageLoop();
    }
}

int32_t PromptFieldEditor::dismissError(int32_t) {
    if (waitingForKey) {
        enableKeyboardPart(false);
        IThread::current().stopProcessingMsgs();
    }
    useDismissKey(false);
    return 0;
}
