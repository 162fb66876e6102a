#pragma once
// What the results display needs of the program around it: the two display
// names, the frame title, the help window's placement and the jobs that its
// print keys start. The program fills these in before the first display;
// each one left empty does nothing (a print key then only redraws), so the
// display also runs on its own, as in the tests.

#include "platform/core/Geometry.h"

#include <cstdint>
#include <functional>

class ITitle;
class ResultsScreen;

struct ResultsScreenServices {
    // The file names cut to 60 columns by the prompt screen.
    const char* oldDisplayName = "";
    const char* newDisplayName = "";
    // The frame's title, whose view text shows the grid size.
    ITitle* frameTitle = nullptr;
    // Places the help window over the frame's rectangle.
    std::function<void(const IRectangle&)> placeHelpWindow;

    // The jobs of the print keys; each runs as a worker job with its wait.
    std::function<void()> runThreeColumnPrint;
    std::function<void(int32_t side)> runOneColumnPrint;
    std::function<void(ResultsScreen&)> runMergedSave;
    std::function<void()> runSettingsReport;

    // The Print To stream and the source files around a print job.
    // openSourcesForPrint returns 0 when both sources are open, else 1 with
    // the reason in messageLine.
    std::function<void()> openListStream;
    std::function<void()> closeListStream;
    std::function<int32_t()> openSourcesForPrint;
    std::function<void()> closeSourcesForPrint;
};

extern ResultsScreenServices resultsServices;
