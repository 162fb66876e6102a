/*
 * Walks a list of fields with one position and one incoming code. An accepted answer is stored
 * first, then its choice index, and then the field's own step runs; its outcome moves on, repeats
 * the field or ends the panel. The 256-byte work buffer covers the 80 bytes that workCapacityFor()
 * allows at most.
 */
#include "setup/SetupPanel.h"

#include "console/Prompt.h"
#include "console/PromptChoice.h"
#include "console/ScreenLines.h"
#include "setup/PanelCopy.h"

std::size_t workCapacityFor(std::size_t settingCapacity) {
    // The field lets its text grow to one character less than the work
    // buffer, so a buffer of the setting's own size keeps every edit inside
    // the setting.
    const std::size_t shortField = 80;
    std::size_t capacity = settingCapacity < shortField ? settingCapacity : shortField;
    // A size of 48 gives 48, 200 gives 80, and 0 or 1 gives 2, the least askPanelField() accepts.
    return capacity < 2 ? 2 : capacity;
}

int32_t askPanelField(const PanelField& field, int32_t code, char* work, std::size_t workCapacity,
                      int32_t& index) {
    gotoValueColumn(field.row);
    if (field.keepCase)
        keepCaseOnce = 1;
    work[0] = 0;
    index = 0;
    return thePrompt->ask(code, field.setting, field.capacity, work, workCapacity, field.promptText, field.choices,
                          &index, field.helpText);
}

int32_t runPanelFields(const std::vector<PanelField>& fields, PanelOptions options) {
    const int32_t count = static_cast<int32_t>(fields.size());
    int32_t i = 0;
    int32_t code = 0;
    char work[256];
    while (i < count) {
        const PanelField& field = fields[i];
        int32_t index = 0;
        const int32_t result = askPanelField(field, code, work, workCapacityFor(field.capacity), index);
        if (result == PromptResult::BACK || result == PromptResult::ABORT) {
            if (i > 0) {
                --i;
                code = result;
                continue;
            }
            // Returned before any restore, because the copy belongs to the outer panel.
            if (options.firstFieldReturns)
                return result;
            if (result == PromptResult::ABORT) {
                if (options.restoreOnEscape)
                    restorePanelCopy();
                return result;
            }
            code = result;
            continue;
        }
        if (field.copyValue)
            copyBounded(field.setting, field.capacity, work);
        // The prompt counts choices from 1, so the first is passed on as 0 and an index of 0 as
        // -1.
        if (field.storeIndex)
            field.storeIndex(index - 1);
        const FieldOutcome outcome = field.accepted ? field.accepted(work, result) : FieldOutcome::goOn();
        switch (outcome.kind) {
        case FieldOutcome::next:
            ++i;
            code = outcome.hasCode ? outcome.code : result;
            break;
        case FieldOutcome::askAgain:
            // Without this reset, a code that runs on through the fields could answer this one
            // again at once.
            code = 0;
            break;
        case FieldOutcome::askAgainWith:
            code = outcome.code;
            break;
        case FieldOutcome::finish:
            return outcome.code;
        }
    }
    return PromptResult::OK;
}
