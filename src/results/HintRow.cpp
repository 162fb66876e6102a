/*
 * Composes the last screen row in text_ and then draws it. The mode picks the text first and a
 * pending message overwrites it, so text() returns what was put on the screen.
 */
#include "results/HintRow.h"

#include "common/MessageLine.h"
#include "platform/core/IWindow.h"
#include "platform/core/SystemServices.h"
#include "results/Pane.h"
#include "results/RowRenderingScreen.h"

#include <cstdio>

namespace {

const char* const keyHints[3] = {
    " \x11\xC4\xD9 Swap  F5-Split  F6-Size  F9-Prt3  F11-Prt1    \xF1 Break   SPC-more  ESC-Exit",
    " F-Find N-Next  F2-Off  F3-Scan  F4-Other  F7-Side  F8-Line  SPC-more  ESC-Exit",
    " C-Cursor   Shift-\x12-Bounce   F12 Merge   SPC-more   ESC-Exit",
};

}  // namespace

void HintRow::draw(const CellArea& screenArea, const FileLabels& other) {
    if (mode_ == otherFileMode)
        std::snprintf(text_, sizeof text_, " %s %c %-60.60s    SPC-more", other.label, static_cast<char>(other.arrow),
                      other.name);
    else
        std::snprintf(text_, sizeof text_, "%-79.79s", mode_ >= 0 && mode_ < 3 ? keyHints[mode_] : "");

    // The message stays pending here, so each draw shows it and sounds the alarm again until
    // messageLine is emptied.
    if (messageLine[0] != '\0') {
        std::snprintf(text_, sizeof text_, "%.199s", messageLine);
        WinAlarm(IWindow::desktopWindow(), WA_ERROR);
    }
    drawTextRow(screenArea, screenArea.bottom - screenArea.top, text_);
}
