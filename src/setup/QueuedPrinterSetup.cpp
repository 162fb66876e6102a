/*
 * Asks six fields in turn, passing the code each one returns on to the next, and steps back a
 * field on Up or Escape. The chosen queue is held in a working PrinterQueue, while the other
 * answers go straight into settings. The point size is checked by measuring that queue's page, so
 * queue and split page have to be settled first. The queue's name, description and job properties
 * are stored only after the last field.
 */
#include "setup/QueuedPrinterSetup.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "console/Prompt.h"
#include "console/PromptChoice.h"
#include "console/PromptFieldNavigation.h"
#include "console/ScreenLines.h"
#include "printing/PrintQueue.h"
#include "printing/QueuedPrinter.h"
#include "settings/PrintWidthRange.h"
#include "settings/SettingsBlock.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The prompt rows in field order, ended by 0. They have to match the rows given to ask() and the
// lines drawn below, where row 6 stays blank.
const int32_t setupRows[] = {3, 4, 5, 7, 8, 9, 0};

// Labels and values are written in two passes, so both must keep the same order and the same
// spaced line after Point Size, or a value lands beside the wrong label.
void drawSetupScreen(const char* description) {
    CellWindow& s = *theScreen;
    setPromptRows(setupRows);
    s.acquirePS();
    s.showTitle("      Q u e u e d   P r i n t e r   S e t u p");
    s.attribute = settings.colorAttributes[0];
    gotoRowStart(3);
    s.write("               Printer Queue: ");
    gotoValueColumn(4);
    writeLabel("Split Page: ");
    writeLabelSpaced("Point Size: ");
    writeLabel("Bold: ");
    writeLabel("Underline: ");
    writeLabel("Job Properties: ");
    s.attribute = settings.colorAttributes[3];
    gotoValueColumn(3);
    writeLine(description);
    writeLine(settings.splitPage);
    writeLineSpaced(settings.pointSizeText);
    writeLine(settings.boldHighlights);
    writeLine(settings.underlineHighlights);
    writeLine(settings.showJobProperties);
    s.releasePS();
}

// Clears work and index first, so that nothing left from the field before is taken for this
// answer. The room for text is the smaller of the setting's size and the 80 bytes of the caller's
// work buffer: the 48-byte description gets 48.
int32_t ask(int32_t row, int32_t code, char* setting, std::size_t capacity, char* work, const char* prompt,
            const char* choices, int32_t& index, const char* help) {
    gotoValueColumn(row);
    work[0] = 0;
    index = 0;
    const std::size_t workCapacity = capacity < 80 ? capacity : 80;
    return thePrompt->ask(code, setting, capacity, work, workCapacity, prompt, choices, &index, help);
}

template <std::size_t N>
void store(char (&setting)[N], const char* value) {
    // A value that is too long is cut to N - 1 characters and still ends with NUL.
    std::snprintf(setting, N, "%s", value);
}

// What the Printer Queue field shows for the queue: its text in the list,
// else its description, else its name.
const char* shownQueue(const PrinterQueue& queue, const QueueChoices& list) {
    for (int32_t i = 0; i < list.count; ++i)
        if (std::strcmp(list.names[i], queue.name) == 0)
            return list.texts[i];
    return queue.description[0] != 0 ? queue.description : queue.name;
}

}  // namespace

int32_t queuedPrinterSetup() {
    auto working = std::make_unique<PrinterQueue>();
    working->query(settings.queueName);
    auto list = std::make_unique<QueueChoices>();
    buildQueueChoices(*list);
    if (list->count == 0) {
        // Nothing to pick from: say why, and let the field take free text
        // (which gives the default queue, when one appears).
        std::string status = printQueueService().status();
        if (status.empty())
            status = "No printer queues are set up.";
        // Passed through %s so that a percent sign in the status is not read as a format.
        setMessageLine("%s", status.c_str());
        std::snprintf(list->help, sizeof list->help, " %s\n\r", status.c_str());
    }
    char description[48];
    copyBounded(description, sizeof description, shownQueue(*working, *list));
    drawSetupScreen(description);

    char work[80];
    int32_t index = 0;
    int32_t field = 0;
    int32_t code = 0;
    while (field < 6) {
        int32_t result = 0;
        switch (field) {
        case 0:
            result = ask(3, code, description, sizeof description, work, " Select Printer Queue",
                         list->count > 0 ? list->choices : nullptr, index, list->help);
            break;
        case 1:
            result = ask(4, code, settings.splitPage, sizeof settings.splitPage, work,
                         " YES - splits page   NO - normal ", "NO@YES@", index,
                         " YES - Splits page into two logical pages to save paper.\n\r\n\r NO  - Normal, uses full page "
                         "width");
            break;
        case 2:
            result = ask(5, code, settings.pointSizeText, sizeof settings.pointSizeText, work, " Enter Point Size",
                         "5@6@7@8@10@12@14@18@24@@", index, " Point Size of the Printer Font  (not pitch) \n\r");
            break;
        case 3:
            result = ask(7, code, settings.boldHighlights, sizeof settings.boldHighlights, work,
                         " YES - highlights with bold print,  NO - normal stroke weight", "NO@YES@", index, " \n\r");
            break;
        case 4:
            result = ask(8, code, settings.underlineHighlights, sizeof settings.underlineHighlights, work,
                         " YES - highlights by underlining,  NO - does not underline", "NO@YES@", index, " \n\r");
            break;
        case 5:
            result = ask(9, code, settings.showJobProperties, sizeof settings.showJobProperties, work,
                         " YES - displays job properties dialog,  NO - does not", "YES@NO@", index, " \n\r");
            break;
        }
        // Handing the code on as the next incoming code carries Escape back from field to field to
        // the first. There Escape closes the device context and returns, while Up only asks the
        // first field again.
        if (result >= PromptResult::BACK) {
            if (field > 0) {
                --field;
                code = result;
                continue;
            }
            if (result >= PromptResult::ABORT) {
                working->closeDeviceContext();
                return PromptResult::ABORT;
            }
            code = result;
            continue;
        }
        code = result;
        switch (field) {
        case 0: {
            store(description, work);
            // index counts from 1, so choice 3 is names[2]; an index of 0 or an empty list loads
            // the empty name.
            const char* chosen = index >= 1 && index <= list->count ? list->names[index - 1] : "";
            working->load(chosen);
            // settings.queueName is replaced only after the last field, so the saved job
            // properties are still passed with the queue name they were stored with.
            working->restoreJobProperties(settings.queueName, settings.jobProperties);
            break;
        }
        case 1:
            store(settings.splitPage, work);
            break;
        case 2: {
            // An empty answer falls back to the current text. sscanf takes the leading whole
            // number, so "8.5" counts as 8, while "4" fails the range check and "abc" gives no
            // number.
            const char* text = work[0] != 0 ? work : settings.pointSizeText;
            int32_t size = 0;
            const bool number = std::sscanf(text, "%d", &size) == 1;
            if (number)
                settings.pointSize = size;
            if (!number || size < 5 || size > 30) {
                setMessageLine("Point Size must be between 5 and 30.");
                // Code 0 makes the prompt wait for a new answer, and continue skips ++field, so
                // the same field is asked again.
                code = 0;
                continue;
            }
            // A line narrower than the narrowest print width would lose
            // columns: another point size, or go back for another queue or
            // split page.
            const int32_t characters = measureQueuePage(*working, size, settings.splitPage[0] == 'Y').measuredColumns;
            if (characters < minPrintWidth) {
                setMessageLine("Page holds only %d characters", characters);
                code = 0;
                continue;
            }
            // A wider page prints the widest print width; the next prompt says so.
            sayHeldPrintWidth(characters);
            break;
        }
        case 3:
            store(settings.boldHighlights, work);
            break;
        case 4:
            store(settings.underlineHighlights, work);
            break;
        case 5:
            store(settings.showJobProperties, work);
            // The choices run YES, NO here, so index 1 is YES; in the other YES/NO fields NO comes
            // first.
            if (index == 1)
                working->editJobProperties();
            break;
        }
        ++field;
    }

    // Rewrites the text from the number, so "8.5" ends up as "8". The page update follows the
    // stores because settings must already describe the new queue by then.
    std::snprintf(settings.pointSizeText, sizeof settings.pointSizeText, "%d", settings.pointSize);
    store(settings.queueName, working->name);
    store(settings.queueDescription, working->description);
    working->saveJobProperties(settings.jobProperties);
    currentPrinter().updatePageSettings();
    working->closeDeviceContext();
    return PromptResult::OK;
}
