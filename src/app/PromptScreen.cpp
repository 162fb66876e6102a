/*
 * Paints the prompt screen from the prompt table and the current settings, in two passes that
 * start from the same cell: first the labels, then the values. For a running comparison it empties
 * the rows below the rule and puts a status text on the bottom row.
 */
#include "app/PromptScreen.h"

#include "app/ProgramTitle.h"
#include "app/PromptTexts.h"
#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"
#include "console/ScreenLines.h"
#include "files/PathText.h"
#include "settings/SettingsBlock.h"

// These rows must agree with the row values in mainPrompts.
const int32_t mainPromptRows[8] = {4, 6, 8, 9, 10, 11, 12, 0};

namespace {
constexpr int32_t ruleRow = 14;
constexpr int32_t firstHelpRow = 15;
constexpr int32_t lastHelpRow = 24;
}  // namespace

void drawPromptScreen() {
    CellWindow& screen = *theScreen;
    screen.showTitle(programTitleLine());

    // Labels from row 3; each ends just left of the value column.
    screen.attribute = settings.colorAttributes[0];
    screen.setCursor(promptFieldColumn, 3);
    // The three file prompts stand two rows apart (4, 6, 8) and use the spaced writer; the other
    // four follow on consecutive rows, 9 to 12.
    for (int32_t i = 0; i < mainPromptCount; ++i) {
        if (i <= printToPrompt)
            writeLabelSpaced(mainPrompts[i].label);
        else
            writeLabel(mainPrompts[i].label);
    }

    screen.attribute = settings.colorAttributes[3];
    // Back to the labels' starting cell; the values must be written in the same order and spacing
    // to line up with them.
    screen.setCursor(promptFieldColumn, 3);
    // A name taken from a directory may hold control bytes; they show as
    // '?'. A hint keeps its mark.
    for (const char* setting : {settings.oldFileSetting, settings.newFileSetting, settings.listFileSetting})
        writeFittedLineSpaced(isHint(setting) ? setting : shownText(setting).c_str(), 999);
    writeLine(settings.comparisonType);
    writeLine(settings.comparisonFormat);
    writeLine(settings.printWidth);
    writeLine(settings.minimumSurround);

    screen.drawRule(ruleRow);
}

void showComparingStatus() {
    CellWindow& screen = *theScreen;
    screen.attribute = settings.colorAttributes[3];
    setPromptRows(nullptr);
    for (int32_t row = firstHelpRow; row <= lastHelpRow; ++row) {
        screen.setCursor(1, row);
        screen.clearToEol();
    }
    screen.writePromptLine("");
    screen.setCursor(60, screen.rows);
    screen.write("Comparing Files");
    screen.setCursorMode(CursorMode::OFF);
}
