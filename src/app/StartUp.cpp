#include "app/StartUp.h"

#include "app/ComparisonCycle.h"
#include "app/ExitStatistics.h"
#include "app/ProgramObjects.h"
#include "app/ScreenOutlet.h"
#include "app/StartUpArguments.h"
#include "app/SubsystemWiring.h"
#include "app/WorkerJobs.h"
#include "common/JobOutlet.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "files/FileSpec.h"
#include "platform/BackendChoice.h"
#include "platform/core/IWindow.h"
#include "platform/core/PlatformBackend.h"
#include "platform/core/SystemServices.h"
#include "settings/CommandLine.h"
#include "settings/LoadSettings.h"
#include "settings/ParameterFile.h"
#include "settings/ParameterFileLocations.h"
#include "settings/SettingsBlock.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <memory>

namespace {

void setUpWindow(ProgramObjects& objects) {
    objects.frame.setClient(&objects.clientCanvas);
    IMultiCellCanvas::setDefaultCell(ISize(0, 0));
    objects.clientCanvas.addToCell(&objects.screen, 1, 1);
    objects.frame.show();
    objects.screen.setFontSize(settings.promptFontSize);
    objects.screen.fitFrameToGrid(80, 25, 1);
    if (IWindow* client = objects.frame.clientWindow())
        client->setFocus();
}

void setUpHelp(ProgramObjects& objects) {
    HelpWindow& help = objects.help;
    help.setTitle("Marblisk Help");
    help.setAssociatedWindow(&objects.frame);
    help.addLibraries("marblisk.hlp");
    help.setHelpTable(helpTableId);
    help.helpPanel = helpPanelPrompt;
    help.helpHandler().handleEventsFor(&objects.frame);
}

// The headless back end stands in for a display that did not answer. That
// serves a batch run or an input script; an interactive run would wait for
// keys nobody can type, so it is refused with what to do instead.
bool displayServesTheRun() {
    platformBackend();  // chooses the back end now
    const std::string& reason = displayFallbackReason();
    if (reason.empty()) return true;
    if (findCommandArgument(nullptr, 0, "esc") == 0 && backendTakesNoInput()) {
        sayTrouble("no display for the window (%s); interactive use needs one", reason.c_str());
        sayTrouble("to run unattended, give /esc= with a print-only Comparison Format: "
                   "marblisk /esc= OLD NEW PRINTTO (see the README, \"Printing and batch runs\")");
        return false;
    }
    std::fprintf(stderr, "marblisk: no display (%s); running headless\n", reason.c_str());
    return true;
}

// The program's objects, the settings, the window and the help, and the
// comparison cycles; ends early when the parameter file is refused.
void runSession() {
    const auto objects = std::make_unique<ProgramObjects>();

    IWindow* desktop = IWindow::desktopWindow();
    if (!loadSettings(WinQuerySysValue(desktop, SV_CXSCREEN), WinQuerySysValue(desktop, SV_CYSCREEN)))
        return;
    const std::string startDirectory = parameterFileIn(directoryOf(programPath()));
    std::snprintf(startDirSpec.spec, sizeof startDirSpec.spec, "%s", startDirectory.c_str());

    setUpWindow(*objects);
    saveParameterFile();
    setUpHelp(*objects);
    connectSubsystems(*objects);

    runComparisonCycles();
    finishRun();
}

}  // namespace

int runProgram(int argc, char** argv) {
    // Statistics written to a reader that has gone are lost quietly rather
    // than ending the program.
    std::signal(SIGPIPE, SIG_IGN);

    if (!acceptCommandLine(argc, argv)) return runExitStatus();
    StartUpArguments arguments;
    if (!arguments.take(argc, argv)) return runExitStatus();
    argumentCount = arguments.count();
    argumentVector = arguments.vector();

    if (!displayServesTheRun()) return runExitStatus();

    ScreenOutlet outlet;
    ScreenJobOutlet jobs;
    setEngineOutlet(&outlet);
    setJobOutlet(&jobs);
    runSession();
    setJobOutlet(nullptr);
    setEngineOutlet(nullptr);
    closeParameterFile();
    return runExitStatus();
}
