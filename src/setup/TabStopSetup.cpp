/*
 * Draws the tab stop page and asks its four fields through runPanelFields(). The panel copy is
 * taken before anything changes, as Escape at the first field puts it back. The two list fields
 * hand their text to the parsers, which store the result or leave a message and have the field
 * asked again. Tab expansion is asked first because the column pairs depend on it.
 */
#include "setup/TabStopSetup.h"

#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/ScreenLines.h"
#include "settings/SettingsBlock.h"
#include "setup/PanelCopy.h"
#include "setup/PanelFields.h"
#include "setup/TabStopParsing.h"

#include <vector>

namespace {

// Rows of the four fields in order, ended by 0; each must match the row given to its field below.
const int32_t tabStopRows[] = {3, 5, 7, 8, 0};

void drawTabStopPage() {
    CellWindow& s = *theScreen;
    const SettingsBlock& b = settings;
    setPromptRows(tabStopRows);
    s.acquirePS();
    s.showTitle("      T a b   S t o p   S e t u p");
    writeLabel("            Expand Tab Stops: ");
    writeLabelSpaced("Tab Stops: ");
    writeLabelSpaced("Exclude Column Pairs: ");
    writeLabel(" Skip Equal Dir Scan Members: ");
    s.attribute = b.colorAttributes[3];
    gotoValueColumn(3);
    // The values follow the order of the labels, with the same spaced lines, to land on rows 3, 5,
    // 7 and 8.
    writeLine(b.expandTabStops);
    writeFittedLineSpaced(b.tabStopsText, 0);
    writeFittedLineSpaced(b.excludeColumnPairsText, 0);
    writeLine(b.skipEqualDirScanMembers);
    s.releasePS();
}

}  // namespace

int32_t editTabStopSetup() {
    takePanelCopy();
    drawTabStopPage();
    SettingsBlock& b = settings;
    std::vector<PanelField> fields;
    // NO stands first so that its index is 0, the value parseExcludeColumns() tests to drop the
    // pairs.
    fields.push_back(indexedField(3, " Enter   YES - expand tabs. / NO - replace with single blanks.", "NO@YES@",
                                  " NO  - Replaces tabs with single blanks - faster.\n\r\n\r YES - Expands tabs "
                                  "according to tab stop settings.\n\r       Also recognizes back spaces and "
                                  "excludes columns.\n\r",
                                  b.expandTabStops, b.expandTabStopsIndex));

    PanelField stops = textField(5, " Enter tab stops.", nullptr,
                                 " Enter up to 10 tab stops separated by blanks.\n\r OR PRESS ENTER TO ACCEPT CURRENT "
                                 "VALUES.\n\r\n\r For instance: \"10 EVERY 5\" puts the first tab stop at\n\r "
                                 "column 10, followed by stops every 5 columns thereafter.\n\r\n\r",
                                 b.tabStopsText);
    // The setting keeps its text until the value parses; it is then rebuilt
    // from the stops.
    stops.copyValue = false;
    stops.accepted = [](const char* value, int32_t) {
        // again() asks with code 0, and the message the parser left is shown in the prompt's error
        // box.
        return parseTabStops(value) ? FieldOutcome::goOn() : FieldOutcome::again();
    };
    fields.push_back(stops);

    PanelField pairs = textField(7, " Enter pairs of exclude columns.", nullptr,
                                 " Enter up to 5 pairs of exclude columns.\n\r Such as: \"6-6 73-80\" excludes column "
                                 "6, and 73 thru 80.\n\r Line comparisons do not exclude columns.\n\r\n\r "
                                 "\tNOTE:\a You must expand tab stops to exclude columns.\n\r\n\r",
                                 b.excludeColumnPairsText);
    // The parser writes the setting itself, so refused pairs do not replace the current text.
    pairs.copyValue = false;
    pairs.accepted = [](const char* value, int32_t) {
        return parseExcludeColumns(value) ? FieldOutcome::goOn() : FieldOutcome::again();
    };
    fields.push_back(pairs);

    fields.push_back(textField(8, " Skip equal directory scan members?", "YES@NO@",
                               " YES - Skip presentation of equal directory scan members - default.\n\r NO  - "
                               "Displays or prints equal directory scan members.",
                               b.skipEqualDirScanMembers));
    // With the default options, Up at the first field only asks it again.
    return runPanelFields(fields);
}
