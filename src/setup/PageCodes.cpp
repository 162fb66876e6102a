// The code texts and page metrics the page printer setup writes.

#include "setup/PagePrinterSetup.h"

#include "common/MessageLine.h"
#include "printing/PrinterType.h"
#include "settings/PrintWidthRange.h"
#include "settings/SettingsBlock.h"
#include "setup/TextFields.h"

#include <cstdio>
#include <cstring>

namespace {

// Line spacing and top margin stop following the pitch here: a DESKJET page at pitch 20 is spaced
// as at 16.67, while its font stays at 20.
constexpr double deskjetPitchLimit = 16.67;

// Appends what fits and keeps the closing zero; a full field stays as it is.
void appendText(char* field, std::size_t capacity, const char* text) {
    const std::size_t used = std::strlen(field);
    if (used + 1 < capacity)
        std::snprintf(field + used, capacity - used, "%s", text);
}

}  // namespace

int32_t strokeWeightFor(float pitch) {
    return pitch > 25.0f ? 4 : 3;
}

void finishPagePrinterSetup(PageChoices c) {
    SettingsBlock& s = settings;
    const uint8_t type = s.printerTypeIndex;
    const bool highlightChoices = type == printerLaser || type == printerDeskJet;
    if (highlightChoices) {
        // Bold NO puts weight 0 in place of the one from the pitch. HPGL does not ask and keeps 3
        // or 4.
        if (c.boldIndex == 0)
            c.strokeWeight = 0;
        // Appending relies on the pitch field having just reset both texts to "14 " and "15 ",
        // which gives "14 ^&d0D". Without that reset a second run would add the codes twice.
        if (c.underlineIndex == 1) {
            appendText(s.startHighlightText, sizeof s.startHighlightText, "^&d0D");
            appendText(s.stopHighlightText, sizeof s.stopHighlightText, "^&d@");
        }
    }

    const double pitch = s.pitchValue;
    const double deskjetPitch = pitch < deskjetPitchLimit ? pitch : deskjetPitchLimit;
    char before[sizeof s.beforePrintText + 40];
    switch (type) {
    case printerLaser:
        std::snprintf(before, sizeof before, "^E ^&l%ds%do%du%da%.2fc0L ^(s0p%.2fh-3b4099T ^)s0p%.2fh%db4099T ",
                      s.duplexIndex, c.orientationIndex, c.leftOffset, s.paperCode, 93.12 / pitch, pitch, pitch,
                      c.strokeWeight);
        setText(s.afterPrintText, "12 ^E");
        break;
    case printerDeskJet: {
        // Both offsets are cut to whole numbers: at pitch 10, portrait gives left 2 and top 2,
        // landscape gives left 0 and top 1.
        int32_t top = 0;
        int32_t left = 0;
        if (c.orientationIndex == 1) {
            top = static_cast<int32_t>(deskjetPitch / 7.76);
        } else {
            left = static_cast<int32_t>(pitch * 0.25);
            top = static_cast<int32_t>(deskjetPitch / 3.88);
        }
        std::snprintf(before, sizeof before, "^E ^&l%do%.2fc0l%de%dA ^(s0p%.2fh-3b3T ^)s0p%.2fh%db3T ^&a%dL",
                      c.orientationIndex, 93.12 / deskjetPitch, top, s.paperCode, pitch, pitch, c.strokeWeight,
                      left);
        setText(s.afterPrintText, "12 ^E");
        break;
    }
    case printerHpgl:
        std::snprintf(before, sizeof before, "^E ^&l%do%du%dA ^&a0V ^%%1BSP1 SD3,%.2f,6,-3; AD3,%.2f,6,%d; LB 10",
                      c.orientationIndex, c.leftOffset, s.paperCode, pitch, pitch, c.strokeWeight);
        setText(s.afterPrintText, "03 12 ^E");
        break;
    default:  // POSTSCRIPT
        before[0] = 0;
        setText(s.afterPrintText, "12 10 end 10 4");
        break;
    }
    setText(s.beforePrintText, before);

    // Lines must be counted with the pitch that set the spacing in the before text, hence the
    // capped one for DESKJET. LETTER portrait at pitch 10: 7200 * 10 / 1397 gives 51 lines.
    const double linePitch = type == printerDeskJet ? deskjetPitch : pitch;
    if (s.orientation[0] == 'L')
        s.linesPerPage = static_cast<int32_t>((s.pageWidth - 720) * linePitch / 1397);
    else
        s.linesPerPage = static_cast<int32_t>((s.pageHeight - 720) * linePitch / 1397);
    const int32_t characters = pageCharacters(s.pitchValue);
    sayHeldPrintWidth(characters);
    storePrintWidth(s, heldPrintWidth(characters));
    std::snprintf(s.pitch, sizeof s.pitch, "%.2f", pitch);
}

// The pitch is a parameter so that an entry can be tested before it is stored; orientation, paper
// size and split page must already be in the settings. LETTER at pitch 10 holds 77 characters in
// portrait, 105 in landscape, or 100 in landscape on DESKJET.
int32_t pageCharacters(float pitchValue) {
    const SettingsBlock& s = settings;
    const double pitch = pitchValue;
    int32_t characters = 0;
    if (s.orientation[0] == 'L') {
        const int32_t margin = s.printerTypeIndex == printerDeskJet ? 720 : 360;
        characters = static_cast<int32_t>((s.pageHeight - margin) * pitch / 720);
    } else {
        characters = static_cast<int32_t>((s.pageWidth - 540) * pitch / 720);
    }
    // Halving comes after the rounding down, so 77 becomes 38.
    if (s.splitPage[0] == 'Y')
        characters /= 2;
    return characters;
}
