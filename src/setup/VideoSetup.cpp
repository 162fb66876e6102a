/*
 * Draws the two-row video panel from the current settings, then hands one field per row to the
 * shared panel runner, whose result becomes the caller's. Both steps work on the global settings
 * block, and the panel copy is taken before either of them.
 */
#include "setup/VideoSetup.h"

#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/ScreenLines.h"
#include "settings/SettingsBlock.h"
#include "setup/PanelCopy.h"
#include "setup/PanelFields.h"

#include <vector>

namespace {

// Rows 3 and 4 are the same numbers the two fields are built with below; a moved row has to change
// in both places.
const int32_t videoRows[] = {3, 4, 0};

void drawVideoPage() {
    CellWindow& s = *theScreen;
    setPromptRows(videoRows);
    s.acquirePS();
    s.showTitle("      V i d e o   S e t u p");
    writeLabel("     Initial Mouse Scrolling: ");
    writeLabel("          Results Scroll Bar: ");
    // Set after the labels, so that only the values are written in this colour.
    s.attribute = settings.colorAttributes[3];
    gotoValueColumn(3);
    writeLine(settings.initialMouseScrolling);
    writeLine(settings.resultsScrollBar);
    s.releasePS();
}

}  // namespace

int32_t editVideoSetup() {
    takePanelCopy();
    drawVideoPage();
    SettingsBlock& b = settings;
    std::vector<PanelField> fields;
    fields.push_back(indexedField(3, " Initial Mouse Scrolling.", "NO@YES@",
                                  " Enter Initial Mouse Scrolling\n\r\n\r YES      - Enables Mouse Scrolling in the "
                                  "Results Display, the default.\n\r            The mouse pointer is hidden.\n\r NO  "
                                  "     - Disables Initial Mouse Scrolling.\n\r\n\r Mouse Scrolling may be toggled "
                                  "by chording the mouse buttons.\n\r",
                                  b.initialMouseScrolling, b.initialMouseScrollingIndex));
    // Kept in a variable because push_back stores a copy: the accepted handler has to be in place
    // before that.
    PanelField scrollBar = textField(4, " Results Scroll Bar.", "NO@YES@",
                                     " Results Scroll Bar\n\r\n\r YES - Displays a vertical scroll bar on the "
                                     "results.\n\r NO  - Suppresses scroll bar for more columns.\n\r",
                                     b.resultsScrollBar);
    // Accepting the panel puts the results display back to its first
    // layout: expanded vertical split, line numbers shown, old side leading.
    scrollBar.accepted = [](const char*, int32_t) {
        // The handler ignores its arguments, so these three are reset for YES and NO alike.
        settings.controllingSide = 0;
        settings.lineNumbers = 0;
        settings.splitMode = expandedVerticalSplit;
        return FieldOutcome::goOn();
    };
    fields.push_back(scrollBar);
    return runPanelFields(fields);
}
