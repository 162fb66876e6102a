#pragma once
// The printer setup panel: the printer type, whether codes go into a report
// printed to a plain file, and the four control-code texts (start and stop
// highlight, before and after print). Choosing a type loads its preset codes;
// a page printer type first runs the page printer setup, QUEUED hands over
// to the queued printer setup.

#include <cstdint>

// Runs the panel: 0 after the last field, 900 after Escape, or what the
// queued printer setup returned.
int32_t editPrinterSetup();

// Draws the panel's page with the current values.
void drawPrinterSetupPage();
