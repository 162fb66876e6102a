#pragma once
// The Queued Printer Setup screen: the print queue, split page, the font's
// point size, bold and underlined highlights and the job properties; after
// the last field the chosen queue is measured for the print width and lines
// per page. Returns 0 when the values were accepted, 900 after Escape at the
// first field (values accepted before are then still in the settings).

#include <cstdint>

int32_t queuedPrinterSetup();
