#include "app/PendingSteps.h"

#include "files/FileSpec.h"

#include <cstdio>

int32_t dirStatsCount = 0;

void noteSkippedStep(const char* step) {
    std::fprintf(stderr, "marblisk: skipped: %s\n", step);
    std::fflush(stderr);
}

void runSetupMenu() {
    noteSkippedStep("setup menu");
}

int32_t advanceScan(FileSpec&, FileSpec&) {
    // No scan can be under way, so there is never a next pair.
    noteSkippedStep("directory scan step");
    return 0;
}

int32_t commonScanKey(char*) {
    // The file names refuse patterns for now, so both sides are plain names
    // here, and that is no scan request.
    if (!oldSpec.isPattern && !newSpec.isPattern)
        return 0;
    noteSkippedStep("directory scan");
    return 0;
}

void printDirScanStats(int32_t totals) {
    noteSkippedStep(totals ? "directory scan statistics totals" : "directory scan statistics line");
}

void runThreeColumnPrint() {
    noteSkippedStep("three-column listing");
}

void runOneColumnPrint(int32_t side) {
    noteSkippedStep(side ? "one-column listing of the new file" : "one-column listing of the old file");
}

void runDisplayPreparation() {
    noteSkippedStep("display preparation");
}

void showResults() {
    noteSkippedStep("results display");
}
