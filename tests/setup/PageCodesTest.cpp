// The code texts and page metrics the page printer setup writes for each
// page printer type, orientation, paper size and pitch.

#include "printing/PrinterType.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "setup/PagePrinterSetup.h"
#include "setup/TextFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the control code texts and page size that finishPagePrinterSetup derives from the
// settings and a PageChoices. Each row of the table pairs one set of inputs, from type to
// underline, with the texts, width and line count expected from it. The loop resets the settings,
// fills in what the setup questions would have chosen, makes the call and compares. A second test
// covers the stroke weight boundary and the pitch text.
struct PageCase {
    PrinterType type;
    const char* orientation;
    const char* paper;
    const char* split;
    float pitch;
    int32_t bold;
    int32_t underline;
    const char* before;
    const char* after;
    const char* start;
    const char* stop;
    const char* width;
    int32_t lines;
};

// Any name other than LETTER or LEGAL gets the A4 code and height. The code turns up in the
// expected texts, as in "2a", "3a" and "26a" for the laser.
void setPaper(const char* paper) {
    setText(settings.paperSize, paper);
    const std::string p(paper);
    settings.paperCode = p == "LETTER" ? 2 : p == "LEGAL" ? 3 : 26;
    // Sizes are in 720ths of an inch: 6120 is 8.5 inches and 7920 is 11 inches. They stay in
    // portrait terms even for the landscape rows.
    settings.pageWidth = p == "A4" ? 5954 : 6120;
    settings.pageHeight = p == "LETTER" ? 7920 : p == "LEGAL" ? 10080 : 8416;
}

TEST(PageCodes, TextsAndMetricsByType) {
    // Shared by the unsplit and the split row, since splitting the page changes the width but not
    // this text.
    const char* laserPortrait = "^E ^&l0s0o180u2a5.59c0L ^(s0p16.67h-3b4099T ^)s0p16.67h3b4099T ";
    // Widths are whole characters right-justified in three places, so splitting the 129 of the
    // first row gives " 64". Without bold, the second font's weight is 0b instead of 3b. Underline
    // adds codes to the laser's highlight texts, but the PostScript row keeps them plain.
    const PageCase cases[] = {
        {printerLaser, "PORTRAIT", "LETTER", "NO", 16.67f, 1, 1, laserPortrait, "12 ^E", "14 ^&d0D", "15 ^&d@",
         "129", 85},
        {printerLaser, "LANDSCAPE", "LETTER", "NO", 16.67f, 1, 1,
         "^E ^&l0s1o0u2a5.59c0L ^(s0p16.67h-3b4099T ^)s0p16.67h3b4099T ", "12 ^E", "14 ^&d0D", "15 ^&d@", "175",
         64},
        {printerLaser, "PORTRAIT", "LETTER", "YES", 16.67f, 1, 1, laserPortrait, "12 ^E", "14 ^&d0D", "15 ^&d@",
         " 64", 85},
        {printerLaser, "PORTRAIT", "LEGAL", "NO", 10.0f, 0, 0,
         "^E ^&l0s0o180u3a9.31c0L ^(s0p10.00h-3b4099T ^)s0p10.00h0b4099T ", "12 ^E", "14 ", "15 ", " 77", 67},
        {printerLaser, "LANDSCAPE", "LEGAL", "NO", 10.0f, 1, 0,
         "^E ^&l0s1o0u3a9.31c0L ^(s0p10.00h-3b4099T ^)s0p10.00h3b4099T ", "12 ^E", "14 ", "15 ", "135", 38},
        {printerLaser, "PORTRAIT", "A4", "NO", 12.0f, 1, 0,
         "^E ^&l0s0o180u26a7.76c0L ^(s0p12.00h-3b4099T ^)s0p12.00h3b4099T ", "12 ^E", "14 ", "15 ", " 90", 66},
        {printerDeskJet, "PORTRAIT", "LETTER", "NO", 20.0f, 1, 0,
         "^E ^&l0o5.59c0l4e2A ^(s0p20.00h-3b3T ^)s0p20.00h3b3T ^&a5L", "12 ^E", "14 ", "15 ", "155", 85},
        {printerDeskJet, "LANDSCAPE", "LETTER", "NO", 20.0f, 1, 0,
         "^E ^&l1o5.59c0l2e2A ^(s0p20.00h-3b3T ^)s0p20.00h3b3T ^&a0L", "12 ^E", "14 ", "15 ", "200", 64},
        {printerHpgl, "PORTRAIT", "LETTER", "NO", 16.67f, 0, 0,
         "^E ^&l0o180u2A ^&a0V ^%1BSP1 SD3,16.67,6,-3; AD3,16.67,6,3; LB 10", "03 12 ^E", "14 ", "15 ", "129", 85},
        {printerPostScript, "PORTRAIT", "LETTER", "NO", 16.67f, 0, 1, "", "12 10 end 10 4", "14 ", "15 ", "129", 85},
    };
    for (const PageCase& c : cases) {
        // Without the reset, a row would start from the texts and metrics the previous one left
        // behind.
        resetSettingsToDefaults();
        settings.printerTypeIndex = c.type;
        setText(settings.orientation, c.orientation);
        setPaper(c.paper);
        setText(settings.splitPage, c.split);
        settings.pitchValue = c.pitch;
        // Underline codes are added behind the text already there, so "14 " becomes "14 ^&d0D".
        // The trailing blank keeps the two tokens apart.
        setText(settings.startHighlightText, "14 ");
        setText(settings.stopHighlightText, "15 ");
        PageChoices choices;
        choices.orientationIndex = c.orientation[0] == 'L' ? 1 : 0;
        // The offset appears in the laser texts as "180u" for portrait and "0u" for landscape.
        choices.leftOffset = choices.orientationIndex ? 0 : 180;
        choices.strokeWeight = strokeWeightFor(c.pitch);
        choices.boldIndex = c.bold;
        choices.underlineIndex = c.underline;
        settings.duplexIndex = 0;
        // The call reads both the settings and the choices, so everything above has to be set
        // first.
        finishPagePrinterSetup(choices);
        const std::string label = std::to_string(c.type) + " " + c.orientation + " " + c.paper;
        EXPECT_STREQ(settings.beforePrintText, c.before) << label;
        EXPECT_STREQ(settings.afterPrintText, c.after) << label;
        EXPECT_STREQ(settings.startHighlightText, c.start) << label;
        EXPECT_STREQ(settings.stopHighlightText, c.stop) << label;
        EXPECT_STREQ(settings.printWidth, c.width) << label;
        EXPECT_EQ(settings.linesPerPage, c.lines) << label;
    }
}

TEST(PageCodes, StrokeWeightAndPitchText) {
    // A pitch of exactly 25 still belongs to the lower weight; the step to 4 comes above it.
    EXPECT_EQ(strokeWeightFor(25.0f), 3);
    EXPECT_EQ(strokeWeightFor(25.5f), 4);
    resetSettingsToDefaults();
    settings.printerTypeIndex = printerPostScript;
    settings.pitchValue = 12.5f;
    finishPagePrinterSetup(PageChoices{});
    // The pitch text is written from the numeric value with two decimals, even when the second is
    // zero.
    EXPECT_STREQ(settings.pitch, "12.50");
}

}  // namespace
