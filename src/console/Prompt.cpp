// Prompt::ask: one value asked on the prompt field against a choice list,
// interactively or unattended.

#include "console/Prompt.h"

#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/PromptChoice.h"
#include "platform/IKeyboardEvent.h"
#include "platform/IThread.h"
#include "platform/WindowLookup.h"
#include "settings/SettingsBlock.h"

#include <cstring>
#include <string_view>

Prompt* thePrompt = nullptr;

namespace {

constexpr int32_t firstHelpRow = 15;
constexpr int32_t lastHelpRow = 24;
constexpr int32_t memoryFiguresColumn = 65;

// The place in the list just after its k-th non-empty item and that item's
// '@'; the start of the list when nothing follows.
const char* afterItem(const char* choices, int32_t k) {
    const char* p = choices;
    for (int32_t seen = 0; *p != 0;) {
        while (*p == '@')
            ++p;
        if (*p == 0)
            break;
        while (*p != 0 && *p != '@')
            ++p;
        if (++seen == k) {
            if (*p == '@')
                ++p;
            return *p != 0 ? p : choices;
        }
    }
    return choices;
}

}  // namespace

Prompt::Prompt() : field(theScreen, this, &Prompt::handleKey) {
    // Attached for good, but inactive between calls of ask.
    field.attachTo(clientOf(theScreen));
    field.deactivate();
}

Prompt::~Prompt() {
    field.detachFrom(clientOf(theScreen));
}

void Prompt::drawLowerArea() {
    CellWindow& s = *theScreen;
    s.attribute = settings.colorAttributes[3];
    for (int32_t r = firstHelpRow; r <= lastHelpRow; ++r) {
        s.setCursor(1, r);
        s.clearToEol();
    }
    s.setCursor(1, firstHelpRow);
    s.writeMarkup(helpText != nullptr ? helpText : "");
    s.writePromptLine(promptText != nullptr ? promptText : "");
    // The memory plan of the comparison, still in Reverse.
    if (memoryFigures) {
        const MemoryFigures figures = memoryFigures();
        s.setCursor(memoryFiguresColumn, s.rows);
        s.printf("%d:%u", figures.ringPositions, static_cast<unsigned>(figures.displayRecords));
    }
}

void Prompt::showSettingValue() {
    if (isHint(settingText))
        workBuffer[0] = 0;
    else
        copyBounded(workBuffer, workCapacity, settingText);
}

void Prompt::quoteIfBlanks() {
    if (choiceCursor == nullptr || field.maxLength <= PromptFieldEditor::shortFieldLength)
        return;
    const size_t length = std::strlen(workBuffer);
    if (std::strchr(workBuffer, ' ') == nullptr || std::strchr(workBuffer, '"') != nullptr ||
        std::strchr(workBuffer, '\'') != nullptr || length >= static_cast<size_t>(field.maxLength))
        return;
    moveString(workBuffer + 1, workBuffer);
    workBuffer[0] = '"';
    workBuffer[length + 1] = '"';
    workBuffer[length + 2] = 0;
}

int32_t Prompt::ask(int32_t incomingCode, char* setting, std::size_t settingSize, char* work, std::size_t workSize,
                    const char* prompt, const char* list, int32_t* indexOut, const char* help) {
    code = incomingCode;
    settingText = setting;
    settingCapacity = settingSize;
    workBuffer = work;
    workCapacity = workSize;
    promptText = prompt;
    choices = list;
    helpText = help;
    cycling = 0;
    field.beginEdit(workBuffer);
    // The field can make its text maxLength + 1 characters long; keep that
    // inside the caller's buffer.
    if (workCapacity >= 2 && static_cast<size_t>(field.maxLength) + 2 > workCapacity)
        field.maxLength = static_cast<int32_t>(workCapacity - 2);

    // A message the caller left is shown and acknowledged first.
    field.showError(1);
    if (choices != nullptr)
        field.hasChoices = 1;
    choiceCursor = choices;
    index = matchChoice(settingText, settingCapacity, choices);
    if (index > 0) {
        cycling = 1;
        choiceCursor = afterItem(choices, index);
    }

    for (;;) {
        field.showError(1);
        // While a directory scan runs the lower area is not redrawn.
        if (!scanActive)
            drawLowerArea();
        showSettingValue();
        quoteIfBlanks();
        field.redraw();
        if (code >= 0)
            break;
        index = matchChoice(workBuffer, workCapacity, choices);
        if (index >= 0)
            return leaveAsk(code, indexOut);
        // Refused unattended: the options message waits for a key, then
        // the value is asked interactively.
        code = 0;
    }
    if (code > promptCascadeThreshold)
        return leaveAsk(code, indexOut);

    // A file name is edited at its name part, after the last separator ('/',
    // or a typed '\\', which names the same thing).
    std::string_view typed(workBuffer);
    std::size_t separator = typed.find_last_of("/\\");
    field.cursor = separator != std::string_view::npos ? static_cast<int32_t>(separator + 1) : 0;
    field.redraw();
    field.activate();
    if (batchMode)
        theScreen->postEvent(PostedKeyEvent::forVirtualKey(theScreen, VK_ESC));
    runMessageLoop();
    return leaveAsk(result, indexOut);
}

int32_t Prompt::leaveAsk(int32_t answer, int32_t* indexOut) {
    // Whatever the display does next, the field takes no key and no click
    // until the next call: its mouse part would otherwise answer a double
    // click on the results display as if a prompt were waiting.
    field.deactivate();
    settingText = nullptr;
    workBuffer = nullptr;
    choices = nullptr;
    choiceCursor = nullptr;
    *indexOut = index;
    return answer;
}
