#include "app/StartUp.h"

#include "app/ComparisonCycle.h"
#include "app/ExitStatistics.h"
#include "app/ProgramObjects.h"
#include "app/ScreenOutlet.h"
#include "app/StartUpArguments.h"
#include "app/SubsystemWiring.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "files/FileSpec.h"
#include "platform/IWindow.h"
#include "platform/SystemServices.h"
#include "settings/CommandLine.h"
#include "settings/LoadSettings.h"
#include "settings/ParameterFile.h"
#include "settings/ParameterFileLocations.h"
#include "settings/SettingsBlock.h"

#include <csignal>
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

    ScreenOutlet outlet;
    setEngineOutlet(&outlet);
    {
        const auto objects = std::make_unique<ProgramObjects>();

        IWindow* desktop = IWindow::desktopWindow();
        loadSettings(WinQuerySysValue(desktop, SV_CXSCREEN), WinQuerySysValue(desktop, SV_CYSCREEN));
        const std::string startDirectory = parameterFileIn(directoryOf(programPath()));
        std::snprintf(startDirSpec.spec, sizeof startDirSpec.spec, "%s", startDirectory.c_str());

        setUpWindow(*objects);
        saveParameterFile();
        setUpHelp(*objects);
        connectSubsystems(*objects);

        runComparisonCycles();
        finishRun();
    }
    setEngineOutlet(nullptr);
    closeParameterFile();
    return runExitStatus();
}
