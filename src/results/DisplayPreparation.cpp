#include "results/DisplayPreparation.h"

#include "common/JobOutlet.h"
#include "console/CellWindow.h"
#include "engine/Comparison.h"
#include "engine/ComparisonDriver.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "results/DisplayPreparationPlan.h"
#include "results/DisplayPreparationRows.h"
#include "results/DisplayState.h"
#include "results/ResultsScreen.h"

void prepareDisplay() {
    // The main loop clears these before every comparison; a store built from
    // them must never follow an earlier display's paging.
    clearDisplayStoreState();
    planDisplayStore();

    oldReader.reset(displayPass);
    newReader.reset(displayPass);
    rewindWorkFiles();

    delete resultsScreen;
    resultsScreen = nullptr;
    resultsScreen = new ResultsScreen(recordCount, static_cast<uint32_t>(storeWindowRecords), theScreen);
    fillDisplayRows(*resultsScreen);

    passTwoSeconds = processorSeconds() - startSeconds - passOneSeconds;
    totalSeconds = passOneSeconds + passTwoSeconds;
    rewindWorkFiles();

    jobOutlet().jobFinished();
}
