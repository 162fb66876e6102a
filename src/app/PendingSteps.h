#pragma once
// Stand-ins for the steps of the comparison cycle that other parts of the
// program will provide: the setup menu, the directory scan, the reports and
// the results display. Each one that is reached writes one line naming the
// skipped step to standard error and lets the cycle go on as it does after
// the real step. None of them uses the message line, whose error box would
// end batch mode and wait for a key.

#include <cstdint>

class FileSpec;

// The printer object and the key routers of the setup screens; they hold
// nothing yet, and keep their places in the order of the program's objects.
class Printer {};
class ColorSetupHandler {};
class SetupMenuHandler {};

// Writes "marblisk: skipped: <step>" to standard error.
void noteSkippedStep(const char* step);

// The setup menu behind "$SETUP" at the Old File prompt.
void runSetupMenu();

// One step of a directory scan; returns 1 when a side moved to a next pair.
int32_t advanceScan(FileSpec& oldFile, FileSpec& newFile);

// The state of a requested scan: 0 when neither file is a pattern, else 1
// or 2 (the common key goes to destination when it is not null).
int32_t commonScanKey(char* destination);

// Lines of the directory-scan statistics report written so far.
extern int32_t dirStatsCount;
// One line (0) or the totals (1) of the directory-scan statistics.
void printDirScanStats(int32_t totals);

// The report jobs of the print-only formats.
void runThreeColumnPrint();
void runOneColumnPrint(int32_t side);

// Display preparation and the results display.
void runDisplayPreparation();
void showResults();
