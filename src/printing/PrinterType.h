#pragma once
// The printer types of the printer setup, in the order of the setting's
// index (settings.printerTypeIndex).

#include <cstdint>

enum PrinterType : uint8_t {
    printerLaser = 0,        // LASER: PCL5
    printerPostScript = 1,   // POSTSCRIPT
    printerQueued = 2,       // QUEUED: through the queued printer's page image
    printerDotMatrix = 3,    // DOT-MATRIX (9-pin)
    printerUDotMatrix = 4,   // UDOT-MATRIX (24-pin)
    printerDeskJet = 5,      // DESKJET: PCL3
    printerHpgl = 6,         // HPGL: HP-GL/2 labels
    printerHtml = 7,         // HTML
    printerOther = 8,        // OTHER
    printerRoll = 9,         // ROLL: continuous paper, no pages
};

// The printer type the settings choose.
PrinterType currentPrinterType();
