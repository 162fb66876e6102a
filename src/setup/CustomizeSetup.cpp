/*
 * Shows the comparison options on one page and lets the user edit them in place.
 * editCustomizeSetup takes the panel copy, draws labels and current values, then builds one
 * PanelField for each row, bound to its setting, and leaves the asking to runPanelFields. The
 * labels, the values, customizeRows and the row numbers of the fields are tied together only by
 * their order and numbers, so a new option has to be added to each of them at the same place.
 */
#include "setup/CustomizeSetup.h"

#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/ScreenLines.h"
#include "settings/SettingsBlock.h"
#include "setup/PanelCopy.h"
#include "setup/PanelFields.h"

#include <vector>

namespace {

// The screen rows of the eight fields, the same numbers the fields below are built with; the
// closing 0 belongs to no field.
const int32_t customizeRows[] = {3, 4, 5, 6, 7, 8, 9, 10, 0};

// Each item ends with '@'. An item is known by its place in the list, so NO has to stay ahead of
// YES.
constexpr const char* noYes = "NO@YES@";

// Writes the labels in a first pass and the values in a second, which starts again at row 3.
// Nothing but the order matches a value to its label, so swapping two lines in one pass alone
// would show a value beside the wrong name.
void drawCustomizePage() {
    CellWindow& s = *theScreen;
    const SettingsBlock& b = settings;
    setPromptRows(customizeRows);
    s.acquirePS();
    s.showTitle("      C u s t o m i z e   S e t u p");
    writeLabel("       Ignore Capitalization: ");
    writeLabel("Prefer Lines: ");
    writeLabel("Delimiters: ");
    writeLabel("Ignore Blank Lines: ");
    writeLabel("Verify Matches: ");
    writeLabel("Prefix Bounced Lines: ");
    writeLabel("Force Deep Search: ");
    writeLabel("Number Characters: ");
    s.attribute = b.colorAttributes[3];
    gotoValueColumn(3);
    writeLine(b.ignoreCapitalization);
    writeLine(b.preferLines);
    writeFittedLine(b.delimiters, 0);
    writeLine(b.ignoreBlankLines);
    writeLine(b.verifyMatches);
    writeLine(b.prefixBouncedLines);
    writeLine(b.forceDeepSearch);
    writeFittedLine(b.numberCharacters, 0);
    s.releasePS();
}

}  // namespace

int32_t editCustomizeSetup() {
    // Taken before a field can write to the settings, so that the copy holds the values from
    // before the edit.
    takePanelCopy();
    drawCustomizePage();
    SettingsBlock& b = settings;
    std::vector<PanelField> fields;
    // A YES/NO option is held twice in the settings, as the text shown on the page and as an
    // index. The field is given both, since changing one alone would let the page and the stored
    // choice disagree.
    fields.push_back(indexedField(
        3, " Enter   YES - ignore capitalization. / NO - case sensitive.", noYes,
        " YES - Comparison is insensitive to changes in capitalization.\n\r\n\r NO  - Comparison is sensitive   "
        "to changes in capitalization.\n\r",
        b.ignoreCapitalization, b.ignoreCapitalizationIndex));
    fields.push_back(indexedField(
        4, " Enter   YES - enable line preference. / NO - disable.", noYes,
        " In the word oriented compares, a slight preference is given\n\r to matching text on line boundaries.  "
        "This normally gives a more\n\r pleasing result.  Disabling the preference results in a purer\n\r word "
        "comparison,  and may improve the fidelity of the comparison\n\r on difficult compares.\n\r\n\r YES - "
        "Default - Enables line preference.\n\r\n\r NO  - Disables line preference,  purer word comparison.\n\r",
        b.preferLines, b.preferLinesIndex));
    PanelField delimiters =
        textField(5, " Enter PGM comparison mode delimiters.", "()*+-,./:;<=>[]{}\\@@",
                  " Enter the programming language delimiters used to separate words.", b.delimiters);
    // Set before push_back, because the vector keeps its own copy of the field and a later change
    // to the local would not reach it.
    delimiters.keepCase = true;
    fields.push_back(delimiters);
    fields.push_back(indexedField(
        6, " Enter   YES - ignore blank lines. / NO - blank lines counted.", noYes,
        " YES - Ignores blank lines in the comparison.\n\r       Slower, requires an additional pass through the "
        "source files.\n\r       Useful for paginated text with blank headers and footers.\n\r\n\r NO  - Blank "
        "lines count as single items in the comparison.\n\r       Faster, suitable for most programming language "
        "source.\n\r",
        b.ignoreBlankLines, b.ignoreBlankLinesIndex));
    fields.push_back(indexedField(
        7, " Enter   YES - verify matches. / NO - default - use syndromes.", noYes,
        " Normally the comparison is based on 32-bit syndromes derived\n\r from the words in the old and new "
        "files.  There is a very small\n\r chance that two different words will have the same syndrome,\n\r and a "
        "smaller chance they would show as matched in the compare.\n\r\n\r YES - verifys matching syndromes, "
        "slower, normally not needed.\n\r\n\r NO  - default, syndromes alone are used.\n\r",
        b.verifyMatches, b.verifyMatchesIndex));
    fields.push_back(indexedField(8, " Enter   YES - Prefix bounced lines.", noYes,
                                  " YES - Prefixes bounced lines with \"<->\" in the output.\n\r       See also the "
                                  "comparison results panel help.\n\r",
                                  b.prefixBouncedLines, b.prefixBouncedLinesIndex));
    fields.push_back(indexedField(9, " Enter   YES - To Force a deep search.", noYes,
                                  " YES - Forces a maximum depth search on any difference, slower.\n\r       May be "
                                  "useful for tabular or repetitive data where the\n\r       default depth of search "
                                  "is inadequate.\n\r",
                                  b.forceDeepSearch, b.forceDeepSearchIndex));
    PanelField numbers = textField(
        10, " Enter Number Characters.",
        "NONE@+1.2345678eE-90@+1.2345678eEdD-90@+-12345.67890@+-123,456.7890@($+-123,456.7890)@123,456.7890@"
        "+-123.456,7890@@",
        " Enter characters used in numbers, or NONE.\n\r\n\r Note: outside U.S.A - to reverse the role of periods "
        "and comma's,\n\r place period before comma, or use no periods, as in \"+-123.456,7890\".\n\r",
        b.numberCharacters);
    // As with the delimiters, this and storeIndex have to be set before the field is copied into
    // the vector.
    numbers.keepCase = true;
    // NONE, the first item, stands for no number characters.
    numbers.storeIndex = [](int32_t i) {
        // Only index 0 writes anything: a NUL in the first byte makes the text empty, where the
        // word NONE would otherwise count as four characters.
        if (i == 0)
            settings.numberCharacters[0] = 0;
    };
    fields.push_back(numbers);
    // The fields refer to the settings block itself, so there is nothing to copy back here; the
    // caller gets the result unchanged.
    return runPanelFields(fields);
}
