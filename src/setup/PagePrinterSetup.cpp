/*
 * Asks for the page layout of a page printer and turns the answers into settings. The page is
 * drawn first, then a list of fields is built for the printer type and run in order. Each field
 * writes its answer either straight into the settings or into a PageChoices that lives for one
 * run. The pitch field depends on the answers before it, because it checks how many characters the
 * chosen page holds. Once the fields are accepted, finishPagePrinterSetup builds the code texts
 * and metrics from both places.
 */
#include "setup/PagePrinterSetup.h"

#include "common/MessageLine.h"
#include "console/CellWindow.h"
#include "console/PromptFieldNavigation.h"
#include "console/ScreenLines.h"
#include "printing/PrinterType.h"
#include "settings/PrintWidthRange.h"
#include "settings/SettingsBlock.h"
#include "setup/SetupPanel.h"
#include "setup/TextFields.h"

#include <cstdio>
#include <vector>

namespace {

// The rows of the fields that each printer type gets, ended by 0. They must agree with the row
// numbers in editPagePrinterSetup and with the lines drawn below; row 8 is the blank line after
// Pitch.
const int32_t basicRows[] = {4, 5, 6, 7, 0};
const int32_t highlightRows[] = {4, 5, 6, 7, 9, 10, 0};
const int32_t laserRows[] = {4, 5, 6, 7, 9, 10, 11, 0};

struct PaperSize {
    const char* name;
    uint8_t code;
    int32_t width;
    int32_t height;
};
// Width and height are in 1/720 inch: 8.5 inches * 720 = 6120. The order must match the choices
// "LETTER@LEGAL@A4@", since the choice's index picks the entry.
const PaperSize paperSizes[] = {{"LETTER", 2, 6120, 7920}, {"LEGAL", 3, 6120, 10080}, {"A4", 26, 5954, 8416}};

// Must name the same types as highlightChoices in finishPagePrinterSetup, or answers would be
// asked for and then not used.
bool asksHighlights(uint8_t type) {
    return type == printerLaser || type == printerDeskJet;
}

// Labels go down the page first, then the values from row 4 in the same order. A line added to one
// pass needs its partner in the other, under the same printer type test, or the values slip
// against their labels.
void drawPagePrinterPage() {
    CellWindow& s = *theScreen;
    const uint8_t type = settings.printerTypeIndex;
    setPromptRows(basicRows);
    s.acquirePS();
    s.showTitle("      LASER / HPGL / POSTSCRIPT / DESKJET  Printer  Setup");
    gotoRowStart(3);
    s.attribute = settings.colorAttributes[0];
    s.write("                Printer Type: ");
    writeLine(settings.printerType);
    writeLabel("Orientation: ");
    writeLabel("Paper Size: ");
    writeLabel("Split Page: ");
    writeLabelSpaced("Pitch: ");
    if (asksHighlights(type)) {
        // Replaces the shorter row list, so that rows 9 and 10 exist for prompting only where Bold
        // and Underline are shown.
        setPromptRows(highlightRows);
        writeLabel("Bold: ");
        writeLabel("Underline: ");
    }
    if (type == printerLaser) {
        setPromptRows(laserRows);
        writeLabel("Duplex: ");
    }
    s.attribute = settings.colorAttributes[3];
    gotoValueColumn(4);
    writeLine(settings.orientation);
    writeLine(settings.paperSize);
    writeLine(settings.splitPage);
    writeLineSpaced(settings.pitch);
    if (asksHighlights(type)) {
        writeLine(settings.boldHighlights);
        writeLine(settings.underlineHighlights);
    }
    if (type == printerLaser)
        writeLine(settings.duplex);
    s.releasePS();
}

// Keeps the setting's pointer, not a copy, so the caller must pass storage that outlives the run,
// along with its true size.
PanelField choiceField(int32_t row, const char* prompt, const char* choices, const char* help, char* setting,
                       std::size_t capacity) {
    PanelField f;
    f.row = row;
    f.promptText = prompt;
    f.choices = choices;
    f.helpText = help;
    f.setting = setting;
    f.capacity = capacity;
    return f;
}

}  // namespace

int32_t editPagePrinterSetup() {
    drawPagePrinterPage();
    const uint8_t type = settings.printerTypeIndex;
    // The field callbacks capture this by reference, which holds because the fields are run and
    // dropped inside this function.
    PageChoices choices;

    std::vector<PanelField> fields;
    PanelField orientation = choiceField(4, " Enter Portrait or Landscape ", "PORTRAIT@LANDSCAPE@",
                                         " Portrait     - Normal Width\n\r\n\r Landscape    - Wide   Width\n\r",
                                         settings.orientation, sizeof settings.orientation);
    orientation.storeIndex = [&](int32_t i) {
        choices.orientationIndex = i;
        choices.leftOffset = i == 1 ? 0 : 180;
    };
    fields.push_back(orientation);

    PanelField paper = choiceField(5, " Enter LETTER, LEGAL, or A4 ", "LETTER@LEGAL@A4@",
                                   " LETTER - 8.5x11   LEGAL - 8.5x14   A4 - 8.27x11.69", settings.paperSize,
                                   sizeof settings.paperSize);
    // An index outside the table is ignored, leaving code, width and height as they were. The
    // three are set together so that they describe one sheet.
    paper.storeIndex = [](int32_t i) {
        if (i < 0 || i > 2)
            return;
        settings.paperCode = paperSizes[i].code;
        settings.pageWidth = paperSizes[i].width;
        settings.pageHeight = paperSizes[i].height;
    };
    fields.push_back(paper);

    // No index is kept: pageCharacters looks for 'Y' as the first letter of the stored text, so
    // the choices must keep their first letters.
    fields.push_back(choiceField(6, " YES - splits page   NO - normal ", "NO@YES@",
                                 " YES - Splits page into two logical pages to save paper.\n\r       Not available for "
                                 "Deskjet printers.\n\r\n\r NO  - Normal, uses full page width",
                                 settings.splitPage, sizeof settings.splitPage));

    PanelField pitch = choiceField(7, " Enter Pitch in Characters per Inch", "10@12@15@16.67@20@25@30@@",
                                   " For LASER and DESKJET,  pitch availability depends on resident fonts,\n\r 10, "
                                   "12, and 16.67 pitch is standard.",
                                   settings.pitch, sizeof settings.pitch);
    // The typed text is not copied into the setting; finishPagePrinterSetup writes it from
    // pitchValue with two decimals, so 12 becomes "12.00".
    pitch.copyValue = false;
    pitch.accepted = [&](const char* value, int32_t) {
        float read = 0.0f;
        // An empty entry stands for the current pitch text, which then goes through the same
        // checks.
        const char* text = value[0] != 0 ? value : settings.pitch;
        // Written as a negated range so that a NaN, which sscanf can read, is refused too.
        if (std::sscanf(text, "%f", &read) != 1 || !(read >= 5.0f && read <= 30.0f)) {
            setMessageLine("Pitch must be between 5 and 30.");
            return FieldOutcome::again();
        }
        // A line that would hold fewer characters than the narrowest print
        // width would lose columns: another pitch, or go back for another
        // page.
        const int32_t characters = pageCharacters(read);
        if (characters < minPrintWidth) {
            setMessageLine("Page holds only %d characters", characters);
            return FieldOutcome::again();
        }
        // Nothing is stored until both checks have passed, so a refused pitch leaves the earlier
        // value and highlight texts alone.
        settings.pitchValue = read;
        choices.strokeWeight = strokeWeightFor(read);
        // Sets the plain highlight texts anew on each accepted pitch; underlining is appended to
        // them later.
        setText(settings.startHighlightText, "14 ");
        setText(settings.stopHighlightText, "15 ");
        return FieldOutcome::goOn();
    };
    fields.push_back(pitch);

    if (asksHighlights(type)) {
        PanelField bold = choiceField(9, " YES - highlights with bold print,  NO - normal stroke weight", "NO@YES@",
                                      " Bold availability depends on resident fonts.\n\r", settings.boldHighlights,
                                      sizeof settings.boldHighlights);
        bold.storeIndex = [&](int32_t i) { choices.boldIndex = i; };
        fields.push_back(bold);
        PanelField underline =
            choiceField(10, " YES - highlights by underlining,  NO - does not underline", "NO@YES@",
                        " Not available for DESKJET landscape.", settings.underlineHighlights,
                        sizeof settings.underlineHighlights);
        underline.storeIndex = [&](int32_t i) { choices.underlineIndex = i; };
        fields.push_back(underline);
    }
    if (type == printerLaser) {
        PanelField duplex = choiceField(11, " OFF - simplex, LONG/SHORT - edge binding", "OFF@LONG@SHORT@", "",
                                        settings.duplex, sizeof settings.duplex);
        // Kept in the settings rather than in the choices, and read from there for the LASER
        // before text: OFF 0, LONG 1, SHORT 2.
        duplex.storeIndex = [](int32_t i) { settings.duplexIndex = i; };
        fields.push_back(duplex);
    }

    PanelOptions options;
    // The calling printer setup already holds the panel copy that covers these settings, so this
    // page does not undo them itself.
    options.restoreOnEscape = false;
    options.firstFieldReturns = true;
    const int32_t result = runPanelFields(fields, options);
    // Leaving early skips the finishing step, so the before and after texts and the page metrics
    // keep their former values.
    if (result == 100 || result == 900)
        return result;
    finishPagePrinterSetup(choices);
    return 0;
}
