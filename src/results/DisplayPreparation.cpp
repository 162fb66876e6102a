#include "results/DisplayPreparation.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "engine/Comparison.h"
#include "engine/ComparisonDriver.h"
#include "engine/TextReader.h"
#include "engine/WorkFiles.h"
#include "platform/IKeyboardEvent.h"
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

    theScreen->postEvent(PostedKeyEvent::forCharacter(theScreen, static_cast<uint8_t>(jobFinishedKey)));
}
