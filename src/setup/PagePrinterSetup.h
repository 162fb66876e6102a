#pragma once
// The page printer setup, the second page of the printer setup for LASER,
// POSTSCRIPT, DESKJET and HPGL: orientation, paper size, split page, pitch,
// and for LASER and DESKJET bold and underlined highlights, for LASER
// duplex. From the answers it writes the control-code texts and the page
// metrics (print width and lines per page).

#include <cstdint>

// Runs the page inside the printer setup's copy of the settings: 0 when all
// fields were accepted, 100 or 900 when Orientation was left with Up or
// Escape.
int32_t editPagePrinterSetup();

// The choices of one run that the code texts depend on.
struct PageChoices {
    int32_t orientationIndex = 0;  // 0 portrait, 1 landscape
    int32_t leftOffset = 180;      // decipoints: 180 portrait, 0 landscape
    int32_t strokeWeight = 3;      // 3, or 4 above 25 characters per inch
    int32_t boldIndex = 0;         // 0 NO, 1 YES
    int32_t underlineIndex = 0;    // 0 NO, 1 YES
};

// The stroke weight of a pitch: 4 above 25, else 3.
int32_t strokeWeightFor(float pitch);

// The characters a line of the page holds at the pitch, for the printer
// type, orientation, paper size and split page in the settings.
int32_t pageCharacters(float pitch);

// The last steps of a run for the printer type in the settings: the
// highlight choices, the before and after texts, the print width, lines per
// page and the pitch text. A page wider than the widest print width stores
// that width and says so in the message line.
void finishPagePrinterSetup(PageChoices choices);
