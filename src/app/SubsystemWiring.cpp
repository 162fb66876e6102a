#include "app/SubsystemWiring.h"

#include "app/ComparisonCycle.h"
#include "app/HelpPanels.h"
#include "app/ListTarget.h"
#include "app/MergedSaveJob.h"
#include "app/ProgramObjects.h"
#include "app/ReportJobs.h"
#include "console/Prompt.h"
#include "engine/MemoryPlan.h"
#include "printing/ListStreamControl.h"
#include "printing/PrintSources.h"
#include "printing/ReportFileNames.h"
#include "results/MouseScrolling.h"
#include "results/ResultsScreenServices.h"
#include "setup/SetupHelpPanel.h"

void connectSubsystems(ProgramObjects& objects) {
    // The reports, and the source check before a print from the display,
    // read the compared files' paths from the prompt buffers.
    reportOldPath = oldFilePath;
    reportNewPath = newFilePath;

    // The prompt's bottom row shows the comparison's memory plan as it
    // stands when the row is drawn.
    objects.prompt.memoryFigures = [] {
        return MemoryFigures{ringSize, static_cast<uint32_t>(maxDisplayRecords)};
    };

    setupHelpPanelHook = [](int32_t panel) { helpWindow->helpPanel = panel; };
    // A help panel shown while the mouse scrolls ends the scrolling first.
    objects.help.beforeShowingPanel = releaseMouseScrollingForHelp;

    resultsServices.oldDisplayName = oldDisplayName;
    resultsServices.newDisplayName = newDisplayName;
    resultsServices.frameTitle = &objects.frameTitle;
    resultsServices.placeHelpWindow = [](const IRectangle& rect) { placeHelpWindow(*helpWindow, rect); };
    resultsServices.runThreeColumnPrint = reports::runThreeColumnPrint;
    resultsServices.runOneColumnPrint = reports::runOneColumnPrint;
    resultsServices.runSettingsReport = reports::runSettingsReport;
    resultsServices.runMergedSave = runMergedSave;
    resultsServices.openListStream = reports::openListStream;
    resultsServices.closeListStream = closeListStream;
    resultsServices.openSourcesForPrint = openSourcesForPrint;
    resultsServices.closeSourcesForPrint = closeSourcesForPrint;
}
