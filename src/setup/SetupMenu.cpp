/*
 * Shows the menu, waits for a key and opens the panel it selects, then starts over until Enter or
 * Escape. handleKey() records the key and either steps the break character, leaving the wait
 * running, or ends the wait so that runSetupMenu() can act on lastKey; clicks are turned into the
 * same keys. The break character changes in activeBreakCharacter and reaches settings only on
 * Enter.
 */
#include "setup/SetupMenu.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/PromptFieldNavigation.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsBlock.h"
#include "setup/ColorSetup.h"
#include "setup/CustomizeSetup.h"
#include "setup/KeywordSetup.h"
#include "setup/PrinterSetup.h"
#include "setup/SampleResults.h"
#include "setup/SetupHelpPanel.h"
#include "setup/TabStopSetup.h"
#include "setup/VideoSetup.h"

SetupMenuHandler* setupMenuHandler = nullptr;

namespace {

// The eight lines fill rows 3 to 10, which mouseClicked() maps back to keys, so both have to
// change together.
constexpr const char* menuText =
    " Press 1 ...  to change Printer control codes.\n\r"
    "       2 ...  to change Colors.\n\r"
    "       3 ...  to change Video.\n\r"
    "       4 ...  to change Tab stops, exclude columns, dir scan skip.\n\r"
    "       5 ...  Customize\n\r"
    "       6 ...  Keyword Processing\n\r"
    "       SPACE  to change suppressed matching line break.\n\r"
    "       ENTER  to accept current setups\n\r";

// The menu item (1..6) a key selects, else 0.
int32_t menuItemOf(int32_t key) {
    if (key >= '1' && key <= '6')
        return key - '0';
    // The function key codes count downwards: F1 gives 1, and F6, five lower, gives 6.
    if (key <= KeyCode::F1 && key >= KeyCode::F6)
        return KeyCode::F1 - key + 1;
    return 0;
}

}  // namespace

SetupMenuHandler::SetupMenuHandler() : ModalHandler(this, &SetupMenuHandler::handleKey) {
    setupMenuHandler = this;
}

SetupMenuHandler::~SetupMenuHandler() {
    // A newer handler may have taken the pointer over; it is then left alone.
    if (setupMenuHandler == this)
        setupMenuHandler = nullptr;
}

char nextBreakCharacter(char current) {
    switch (current) {
    case ' ':
        return '-';
    case '-':
        return '\t';
    // TAB goes back to blank, and so does any other character, which brings it into the cycle.
    default:
        return ' ';
    }
}

void drawSetupMenu() {
    CellWindow& s = *theScreen;
    s.showTitle(" S e t u p   M e n u ");
    s.write(menuText);
    s.writePromptLine(" ENTER-Accept   1-6 See Menu   SPACE-break");
    drawSampleResults();
}

void SetupMenuHandler::handleKey(int32_t key) {
    lastKey = key;
    switch (key) {
    case KeyCode::SPACE:
    case KeyCode::DOWN:
    case KeyCode::RIGHT:
    case KeyCode::UP:
    case KeyCode::LEFT:
        activeBreakCharacter = nextBreakCharacter(activeBreakCharacter);
        drawSetupMenu();
        return;
    case KeyCode::ENTER:
    case KeyCode::ESC:
        endWait();
        return;
    default:
        if (menuItemOf(key) != 0)
            endWait();
        return;
    }
}

bool SetupMenuHandler::mouseClicked(IMouseClickEvent& event) {
    int32_t column = 0;
    int32_t row = 0;
    if (!setupClickCell(event, column, row) || column < 8 || column > 30 || row < 3 || row > 10)
        return false;
    // Rows 3 to 8 become the digits: 3 + 46 is 49, '1', and 8 + 46 is 54, '6'.
    if (row <= 8)
        handleKey(row + 46);
    else if (row == 9)
        handleKey(KeyCode::SPACE);
    else
        handleKey(KeyCode::ENTER);
    return true;
}

void runSetupMenu(SetupMenuHandler& handler) {
    for (;;) {
        drawSetupMenu();
        setSetupHelpPanel(setupHelpPanelMenu);
        setPromptRows(nullptr);
        handler.runWait();
        // The panel cases continue the loop, so the menu is drawn again after the panel has used
        // the screen.
        switch (menuItemOf(handler.lastKey)) {
        case 1:
            editPrinterSetup();
            continue;
        case 2:
            if (colorSetupHandler != nullptr)
                runColorSetup(*colorSetupHandler);
            continue;
        case 3:
            editVideoSetup();
            continue;
        case 4:
            editTabStopSetup();
            continue;
        case 5:
            editCustomizeSetup();
            continue;
        case 6:
            editKeywordSetup();
            continue;
        default:
            break;
        }
        if (handler.lastKey == KeyCode::ESC) {
            // Only the break character is put back here; what the panels stored in settings stays.
            activeBreakCharacter = settings.breakCharacter;
            return;
        }
        if (handler.lastKey == KeyCode::ENTER) {
            settings.breakCharacter = activeBreakCharacter;
            saveParameterFile();
            return;
        }
    }
}
