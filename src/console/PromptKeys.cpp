// The prompt's key member: the keys the field hands on.

#include "console/Prompt.h"

#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/PromptChoice.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IThread.h"
#include "platform/core/SystemServices.h"
#include "settings/SettingsBlock.h"

#include <cstring>

namespace {
constexpr int32_t buildStampColumn = 55;
constexpr int32_t buildStampRow = 25;
}  // namespace

int32_t Prompt::handleKey(int32_t key) {
    // No value is being asked: nothing to edit, accept or end.
    if (workBuffer == nullptr)
        return 0;
    switch (key) {
    case KeyCode::ESC:
        // Neither checked nor upper-cased; keepCaseOnce keeps its state.
        scanActive = 0;
        result = PromptResult::ABORT;
        endEdit();
        break;
    case KeyCode::F12:
        showBuildStamp();
        field.redraw();
        break;
    case KeyCode::SPACE:
        if (choiceCursor != nullptr)
            showNextChoice();
        break;
    case KeyCode::F6: {
        const bool shift = (WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000) != 0;
        theScreen->stepFont(shift ? -1 : 1);
        settings.promptFontSize = theScreen->pointSize;
        break;
    }
    case KeyCode::ENTER:
    case KeyCode::TAB:
    case KeyCode::ENTER_ALT:
    case KeyCode::DOWN:
    case KeyCode::CTRL_ENTER:
    case KeyCode::UP:
    case KeyCode::F3:
        acceptValue(key);
        break;
    default:
        break;
    }
    return 0;
}

void Prompt::showBuildStamp() {
    theScreen->setCursor(buildStampColumn, buildStampRow);
    theScreen->clearToEol();
    theScreen->write(buildStamp());
}

void Prompt::showNextChoice() {
    // Each step copies the item at the cursor and moves past it and its '@',
    // back to the start at the end of the list. Empty items (the "@@" of a
    // free-text list) are skipped while cycling; otherwise one shows the
    // setting's own value again. The bound only guards a list without any
    // item.
    const size_t steps = std::strlen(choices) + 2;
    for (size_t step = 0; step < steps; ++step) {
        const char* end = std::strchr(choiceCursor, '@');
        const size_t itemLength = end != nullptr ? size_t(end - choiceCursor) : std::strlen(choiceCursor);
        const size_t copied = itemLength < workCapacity - 1 ? itemLength : workCapacity - 1;
        std::memmove(workBuffer, choiceCursor, copied);
        workBuffer[copied] = 0;
        choiceCursor += itemLength;
        if (*choiceCursor == '@')
            ++choiceCursor;
        if (*choiceCursor == 0)
            choiceCursor = choices;
        if (itemLength > 0)
            break;
        if (!cycling) {
            showSettingValue();
            break;
        }
    }
    quoteIfBlanks();
    field.cursor = 0;
    field.redraw();
}

void Prompt::acceptValue(int32_t key) {
    theScreen->setCursorMode(CursorMode::UNDERLINE);
    // Accepting an empty field takes the setting's value.
    if (workBuffer[0] == 0 && !isHint(settingText)) {
        copyBounded(workBuffer, workCapacity, settingText);
        field.cursor = static_cast<int32_t>(std::strlen(workBuffer));
        field.redraw();
    }
    if (!keepCaseOnce)
        toUpperInPlace(workBuffer);
    keepCaseOnce = 0;
    theScreen->setCursor(field.column, field.row);

    if (key == KeyCode::UP) {
        // Command-line values apply once.
        if (argumentCount > 1)
            argumentCount = 1;
        result = PromptResult::BACK;
        endEdit();
        return;
    }
    int32_t accepted = PromptResult::OK;
    if (key == KeyCode::CTRL_ENTER) {
        accepted = PromptResult::TAKE_DEFAULTS;
    } else if (key == KeyCode::F3) {
        accepted = PromptResult::DIR_SCAN;
        // The value goes back into the setting at once, within its size.
        copyBounded(settingText, settingCapacity, workBuffer);
    }
    code = accepted;
    index = matchChoice(workBuffer, workCapacity, choices);
    if (index < 0) {
        // The field stays active under the box; the next key dismisses it.
        code = 0;
        field.showError(0);
        return;
    }
    keepCaseOnce = 0;
    result = code;
    endEdit();
}

void Prompt::endEdit() {
    field.deactivate();
    IThread::current().stopProcessingMsgs();
}
