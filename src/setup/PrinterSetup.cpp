/*
 * Runs the main printer panel: printer type, print-to-file choice and four control-code fields.
 * The type comes first because its step fills the code texts that the later fields offer for
 * editing. Depending on the type, that step writes a fixed preset, runs the page printer setup,
 * hands over to the queued printer setup and ends the panel, or leaves the texts alone. The code
 * fields then pass each text to the parser together with its byte array, length and limit. Changes
 * go straight into the shared settings, so the panel copy is taken before anything else.
 */
#include "setup/PrinterSetup.h"

#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"
#include "console/ScreenLines.h"
#include "printing/PrinterType.h"
#include "settings/SettingsBlock.h"
#include "setup/ControlCodes.h"
#include "setup/PagePrinterSetup.h"
#include "setup/PanelCopy.h"
#include "setup/QueuedPrinterSetup.h"
#include "setup/SetupHelpPanel.h"
#include "setup/SetupPanel.h"
#include "setup/TextFields.h"

#include <vector>

namespace {

// The input rows, ended by 0, which must match the row of each field. The code inputs on 7, 9, 11
// and 13 lie one below the rows 6, 8, 10 and 12 that show the stored texts.
const int32_t printerRows[] = {3, 4, 7, 9, 11, 13, 0};

constexpr const char* typeHelp =
    " LASER      - HP LaserJet PCL5.\n\r POSTSCRIPT - Postscript printer.\n\r"
    " QUEUED     - Desktop supported printer.\n\r \n\r DOT-MATRIX - 9 Pin Double Strikes.\n\r"
    " UDOT-MATRIX- 24 Pin Underlines.\n\r DESKJET    - HP DeskJet  PCL3.\n\r"
    " HPGL       - HP III HPGL emulation.   OTHER - User control codes.\n\r"
    " HTML       - HyperText Markup.        ROLL  - Other without page ejects.\n\r";

constexpr const char* fileCodesHelp =
    " Specifies if printer control codes are to be included when\n\r printing to a file instead of a real "
    "printer.\n\r\n\r Yes        - Include all printer control codes.\n\r No         - Do Not include any "
    "printer control codes.\n\r Init       - Include only before and after print codes.\n\r Highlight  - "
    "Include only highlight print codes.\n\r";

// A macro because neighbouring string literals are joined at compile time, which a pointer
// constant would not allow.
#define CODE_HELP_TAIL                                                                                         \
    "\n\r Codes are separated by blanks and may be either decimal numbers,\n\r or literals where '^' is "       \
    "escape.\n\r"

constexpr const char* startHelp =
    " PRESS ENTER TO ACCEPT CURRENT VALUES.\n\r\n\r Or enter up to 23 codes to highlight characters on the "
    "printout." CODE_HELP_TAIL;
constexpr const char* stopHelp =
    " PRESS ENTER TO ACCEPT CURRENT VALUES.\n\r\n\r Or enter up to 23 codes to stop highlight characters on the "
    "printout." CODE_HELP_TAIL;
constexpr const char* beforeHelp =
    " PRESS ENTER TO ACCEPT CURRENT VALUES.\n\r\n\r Or enter up to 63 codes to initialize the printer." CODE_HELP_TAIL;
constexpr const char* afterHelp =
    " PRESS ENTER TO ACCEPT CURRENT VALUES.\n\r\n\r Or enter up to 15 codes to reset the printer." CODE_HELP_TAIL;

// The four code texts a type's preset writes.
void presetCodes(const char* start, const char* stop, const char* before, const char* after) {
    // Changes the texts alone. The byte arrays and lengths are handed to the parser later, when
    // the code fields are accepted. An empty argument clears its text.
    setText(settings.startHighlightText, start);
    setText(settings.stopHighlightText, stop);
    setText(settings.beforePrintText, before);
    setText(settings.afterPrintText, after);
}

// The code texts again from column 31 of row 6, after a preset.
void drawCodeValues() {
    CellWindow& s = *theScreen;
    s.attribute = settings.colorAttributes[3];
    gotoValueColumn(6);
    // Each line is cleared before it is written, because a short preset such as "^G" would
    // otherwise leave the end of a longer text on the screen.
    s.clearToEol();
    writeFittedLineSpaced(settings.startHighlightText, 999);
    s.clearToEol();
    writeFittedLineSpaced(settings.stopHighlightText, 999);
    s.clearToEol();
    writeFittedLineSpaced(settings.beforePrintText, 0);
    s.clearToEol();
    writeFittedLineSpaced(settings.afterPrintText, 0);
}

// The step after the Printer Type field: the type's preset or its setup.
FieldOutcome printerTypeChosen() {
    FieldOutcome outcome = FieldOutcome::goOn();
    // Reads the index that the type field's storeIndex writes, so that callback has to run before
    // this one.
    switch (settings.printerTypeIndex) {
    // A queued printer skips the remaining fields, since the panel ends with the queued setup's
    // own result. On ABORT the copy taken by editPrinterSetup is put back first, which also undoes
    // the change of type.
    case printerQueued: {
        const int32_t result = queuedPrinterSetup();
        if (result == PromptResult::ABORT)
            restorePanelCopy();
        return FieldOutcome::end(result);
    }
    case printerDotMatrix:
        settings.linesPerPage = 80;
        presetCodes("^G", "^H", "15 ^0", "");
        break;
    case printerUDotMatrix:
        presetCodes("^-1", "^-0", "15 ^0", "");
        break;
    case printerHtml:
        // Blanks separate codes, so the space inside the tag is given as its decimal code 32:
        // "<font", 32, "color=#0000C0>".
        presetCodes("<font 32 color=#0000C0>", "</font>", "<PRE><TT>", "</TT></PRE>");
        break;
    case printerLaser:
    case printerPostScript:
    case printerDeskJet:
    case printerHpgl: {
        const int32_t result = editPagePrinterSetup();
        // The page setup has replaced the screen and the prompt rows, so both are set up again
        // before its result is looked at, whichever way it ended.
        drawPrinterSetupPage();
        // Leaving the page with Up or Escape returns to the Printer Type field, so another type
        // can be chosen instead of going on to the code fields.
        if (result == PromptResult::BACK || result == PromptResult::ABORT)
            return FieldOutcome::againWith(result);
        outcome = FieldOutcome::goOnWith(0);
        break;
    }
    // OTHER and ROLL have no preset: the current code texts stay for the user to edit.
    default:
        break;
    }
    // Shows the texts that the preset or the page setup has just written, before their fields are
    // reached.
    drawCodeValues();
    return outcome;
}

// A code field: its text, its bytes and their limit.
PanelField codeField(int32_t row, const char* prompt, const char* help, char* text, std::size_t textCapacity,
                     uint8_t* codes, int32_t* length, int32_t limit) {
    PanelField f;
    f.row = row;
    f.promptText = prompt;
    f.helpText = help;
    f.setting = text;
    f.capacity = textCapacity;
    // Case matters in printer codes: in PCL a capital letter ends an escape sequence, so "^&d0D"
    // must not be changed to another case.
    f.keepCase = true;
    f.copyValue = false;
    // Captures the pointers by value, so they stay usable after this function returns; they point
    // into the settings. A nonzero parser result asks for the field again.
    f.accepted = [=](const char* value, int32_t) {
        int32_t code = 0;
        if (parseControlCodes(code, *length, limit, value, text, textCapacity, codes) != 0)
            return FieldOutcome::again();
        return FieldOutcome::goOn();
    };
    return f;
}

}  // namespace

// Draws the whole panel from the settings, so it serves both on entry and after the page setup.
// Labels and values are two passes that must use the same line spacing to stay side by side.
void drawPrinterSetupPage() {
    CellWindow& s = *theScreen;
    setPromptRows(printerRows);
    s.acquirePS();
    s.showTitle("      P r i n t e r   S e t u p   a n d   C o n t r o l   C o d e s");
    writeLabel("                Printer Type: ");
    writeLabelSpaced("Print-to-File Control Codes: ");
    writeLabelSpaced("Start Highlight Codes: ");
    writeLabelSpaced("Stop  Highlight Codes: ");
    writeLabelSpaced("Before Print Codes: ");
    writeLabel("After  Print Codes: ");
    s.attribute = settings.colorAttributes[3];
    gotoValueColumn(3);
    writeFittedLine(settings.printerType, 999);
    writeFittedLineSpaced(settings.printToFileControlCodes, 999);
    writeFittedLineSpaced(settings.startHighlightText, 999);
    writeFittedLineSpaced(settings.stopHighlightText, 999);
    writeFittedLineSpaced(settings.beforePrintText, 0);
    writeFittedLine(settings.afterPrintText, 0);
    s.releasePS();
}

int32_t editPrinterSetup() {
    // Must come before the first field runs: this is the state that a later restorePanelCopy
    // returns to.
    takePanelCopy();
    drawPrinterSetupPage();
    setSetupHelpPanel(setupHelpPanelPrinter);

    std::vector<PanelField> fields;
    PanelField type;
    type.row = 3;
    type.promptText = " Enter Type of Printer ";
    // The position in this list becomes printerTypeIndex, from LASER 0 to ROLL 9, so the order
    // must match the printer type constants.
    type.choices = "LASER@POSTSCRIPT@QUEUED@DOT-MATRIX@UDOT-MATRIX@DESKJET@HPGL@HTML@OTHER@ROLL@";
    type.helpText = typeHelp;
    type.setting = settings.printerType;
    type.capacity = sizeof settings.printerType;
    type.storeIndex = [](int32_t i) { settings.printerTypeIndex = static_cast<uint8_t>(i); };
    type.accepted = [](const char*, int32_t) { return printerTypeChosen(); };
    fields.push_back(type);

    PanelField fileCodes;
    fileCodes.row = 4;
    fileCodes.promptText = " Print-to-File Control Codes?  Yes / No / Init / Highlight";
    // The order gives the stored index: YES 0, NO 1, INIT 2, HIGHLIGHT 3.
    fileCodes.choices = "YES@NO@INIT@HIGHLIGHT@";
    fileCodes.helpText = fileCodesHelp;
    fileCodes.setting = settings.printToFileControlCodes;
    fileCodes.capacity = sizeof settings.printToFileControlCodes;
    fileCodes.storeIndex = [](int32_t i) { settings.printToFileControlCodesIndex = static_cast<uint8_t>(i); };
    fields.push_back(fileCodes);

    // Text, byte array and length must belong to the same code in each of these four calls; a
    // mixed-up pointer would still compile, as their types are alike.
    fields.push_back(codeField(7, " Enter Start Highlight Control Codes", startHelp, settings.startHighlightText,
                               sizeof settings.startHighlightText, settings.startHighlightCodes,
                               &settings.startHighlightLength, 23));
    fields.push_back(codeField(9, " Enter Stop Highlight Control Codes", stopHelp, settings.stopHighlightText,
                               sizeof settings.stopHighlightText, settings.stopHighlightCodes,
                               &settings.stopHighlightLength, 23));
    fields.push_back(codeField(11, " Enter Before Print Control Codes", beforeHelp, settings.beforePrintText,
                               sizeof settings.beforePrintText, settings.beforePrintCodes,
                               &settings.beforePrintLength, 63));
    fields.push_back(codeField(13, " Enter After Print Control Codes", afterHelp, settings.afterPrintText,
                               sizeof settings.afterPrintText, settings.afterPrintCodes,
                               &settings.afterPrintLength, 15));
    return runPanelFields(fields);
}
