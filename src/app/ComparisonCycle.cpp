#include "app/ComparisonCycle.h"

#include "app/ComparisonJob.h"
#include "app/HelpPanels.h"
#include "app/ListTarget.h"
#include "app/ReportJobs.h"
#include "app/ProgramObjects.h"
#include "app/PromptNumber.h"
#include "app/PromptScreen.h"
#include "app/PromptTexts.h"
#include "app/SourceFiles.h"
#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/FitToWidth.h"
#include "console/Prompt.h"
#include "console/PromptChoice.h"
#include "console/PromptFieldNavigation.h"
#include "engine/BlockMatcher.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"
#include "engine/ResultEmitter.h"
#include "engine/WorkFiles.h"
#include "printing/DirScanStats.h"
#include "printing/ListingReports.h"
#include "results/DisplayPreparation.h"
#include "results/DisplayState.h"
#include "results/RowRendering.h"
#include "results/ShowResults.h"
#include "setup/SetupMenu.h"
#include "files/FileSpec.h"
#include "files/ScanPairing.h"
#include "files/PrintStream.h"
#include "files/SpecIdentity.h"
#include "settings/CommandLine.h"
#include "settings/ParameterFile.h"
#include "settings/SettingsBlock.h"

#include <sys/stat.h>

#include <cstdio>

char oldFilePath[260] = {};
char newFilePath[260] = {};
char listFilePath[260] = {};
char promptBuffer[256] = {};
int32_t listIdentity = 0;
char oldDisplayName[260] = {};
char newDisplayName[260] = {};

namespace {

enum class Step { cycleStart, promptScreen, oldFile, newFile, printTo, type, format, width, surround, compare, exit };

// Where the cycle goes next, and with which incoming code.
struct Next {
    Step step;
    int32_t code;
};

constexpr int32_t backOrMore = PromptResult::BACK;

void ringBell() {
    std::fputc(7, stdout);
    std::fflush(stdout);
}

// Puts the cursor on the field and asks the prompt.
template <std::size_t S, std::size_t W>
int32_t askMain(MainPromptIndex which, int32_t code, char (&setting)[S], char (&work)[W], int32_t* index) {
    const MainPrompt& prompt = mainPrompts[which];
    if (which <= printToPrompt) {
        keepCaseOnce = 1;
        longFieldOnce = 1;
    }
    theScreen->setCursor(promptFieldColumn, prompt.row);
    return thePrompt->ask(code, setting, work, prompt.promptText, prompt.choices, index, prompt.helpText);
}

class Cycle {
public:
    void run() {
        Next next{Step::cycleStart, 0};
        while (next.step != Step::exit)
            next = take(next);
    }

private:
    Next take(Next next) {
        switch (next.step) {
        case Step::cycleStart: return startCycle();
        case Step::promptScreen: return showPromptScreen();
        case Step::oldFile: return askOldFile(next.code);
        case Step::newFile: return askNewFile(next.code);
        case Step::printTo: return askPrintTo(next.code);
        case Step::type: return askType(next.code);
        case Step::format: return askFormat(next.code);
        case Step::width: return askWidth(next.code);
        case Step::surround: return askSurround(next.code);
        case Step::compare: return compare();
        case Step::exit: break;
        }
        return {Step::exit, 0};
    }

    Next startCycle() {
        if (mainFrame != nullptr)
            placeHelpWindow(*helpWindow, mainFrame->windowRect());
        helpWindow->helpPanel = helpPanelPrompt;
        // The memory plan, the comparison arrays and both sides reset; a
        // plan without room ends the program with its message.
        prepareCycle();
        // The line store's figures and the display's columns start afresh.
        clearDisplayStoreState();
        horizontalOffset = 0;
        screenColumns = 80;
        return {Step::promptScreen, 0};
    }

    Next showPromptScreen() {
        setPromptRows(mainPromptRows);
        int32_t code = 0;
        endMode = ' ';
        theScreen->setFontSize(settings.promptFontSize);
        theScreen->fitFrameToGrid(80, 25, 2);

        // Names from the command line, until the first comparison or the
        // first failed open.
        const bool hasOld = findCommandArgument(settings.oldFileSetting, 1, "", sizeof settings.oldFileSetting) != 0;
        const bool hasNew = findCommandArgument(settings.newFileSetting, 2, "", sizeof settings.newFileSetting) != 0;
        if (hasOld && hasNew) {
            code = PromptResult::TAKE_DEFAULTS;
            if (isWildcardSpec(settings.oldFileSetting) || isWildcardSpec(settings.newFileSetting)) {
                code = PromptResult::DIR_SCAN;
                scanRequested = 1;
            }
        }
        findCommandArgument(settings.listFileSetting, 3, "", sizeof settings.listFileSetting);

        drawPromptScreen();
        return {Step::oldFile, code};
    }

    Next askOldFile(int32_t code) {
        if (scanActive) {
            if (directoryScan::advanceScan(oldSpec, newSpec)) {
                code = PromptResult::DIR_SCAN;
            } else {
                code = 0;
                scanActive = 0;
                oldSpec.clearScan();
                newSpec.clearScan();
                listSpec.clearScan();
            }
        } else {
            if (code > 0 && code != PromptResult::ABORT)
                code = 0;
            if (scanRequested)
                code = PromptResult::DIR_SCAN;
        }
        if (reports::dirStatsCount != 0 && !scanActive)
            reports::printDirScanStats(1);
        closeListStream();

        int32_t index = 0;
        const int32_t result = askMain(oldFilePrompt, code, settings.oldFileSetting, oldFilePath, &index);
        if (result == PromptResult::BACK)
            return {Step::oldFile, result};
        if (result == PromptResult::ABORT)
            return {Step::exit, 0};
        if (compareIgnoringCase(oldFilePath, "$SETUP") == 0) {
            // The command-line names apply once: "$SETUP" given there would
            // otherwise come back with the screen after every visit.
            argumentCount = 1;
            runSetupMenu(*setupMenuHandler);
            scanActive = 0;
            return {Step::promptScreen, 0};
        }
        const int32_t selected = oldSpec.selectFile(result, oldFilePath, sizeof oldFilePath, &oldSpec);
        if (selected > 0)
            return {Step::oldFile, selected};
        if (!openSourceFile(oldSourceStream, oldSpec.openPath())) {
            argumentCount = 1;
            ringBell();
            setMessageLine("Can't open old file:  %s", oldFilePath);
            return {Step::oldFile, 0};
        }
        rememberSpec(&settings.oldFileIdentity);
        oldSpec.storeSetting(settings.oldFileSetting, sizeof settings.oldFileSetting);
        return {Step::newFile, selected};
    }

    Next askNewFile(int32_t code) {
        int32_t index = 0;
        const int32_t result = askMain(newFilePrompt, code, settings.newFileSetting, newFilePath, &index);
        if (result >= backOrMore)
            return {Step::oldFile, result};
        const int32_t selected = newSpec.selectFile(result, newFilePath, sizeof newFilePath, &oldSpec);
        if (selected >= backOrMore)
            return {Step::oldFile, selected};
        if (selected > 0)
            return {Step::newFile, selected};
        if (!openSourceFile(newSourceStream, newSpec.openPath())) {
            argumentCount = 1;
            ringBell();
            setMessageLine("Can't open new file: %s", newFilePath);
            return {Step::newFile, 0};
        }
        rememberSpec(&settings.newFileIdentity);
        newSpec.storeSetting(settings.newFileSetting, sizeof settings.newFileSetting);
        return {Step::printTo, selected};
    }

    // Opens the Print To target, or keeps the one still open from an
    // earlier cycle, unless it is one of the files the program reads.
    bool openPrintTo() {
        if (specChanged(&listIdentity) || listTargetPath != listFilePath)
            closeListTarget();
        if (listIdentity == settings.oldFileIdentity || listIdentity == settings.newFileIdentity) {
            closeListTarget();
            return false;
        }
        // A source is refused before it is opened for writing; a target
        // already open is checked as well, in case one of the sources is
        // that file now. Devices write to no file. The open empties
        // nothing: the first report to write empties the file.
        if (!listSpec.isDevice && !listStream.isOpen() && pathIsOpenInputFile(listSpec.openPath()))
            return false;
        if (!listStream.isOpen()) {
            if (!listStream.open(listSpec))
                return false;
            listTargetPath = listFilePath;
        }
        struct stat status {};
        if (!listSpec.isDevice && fstat(listStream.descriptor(), &status) == 0 && isOpenInputFile(status)) {
            closeListTarget();
            return false;
        }
        return true;
    }

    Next askPrintTo(int32_t code) {
        int32_t index = 0;
        const int32_t result = askMain(printToPrompt, code, settings.listFileSetting, listFilePath, &index);
        if (result >= backOrMore)
            return {Step::newFile, result};
        const int32_t selected = listSpec.selectFile(result, listFilePath, sizeof listFilePath, &oldSpec);
        if (selected >= backOrMore)
            return {Step::oldFile, selected};
        if (selected > 0)
            return {Step::printTo, selected};
        if (!openPrintTo()) {
            argumentCount = 1;
            ringBell();
            setMessageLine("Can't open list file: %s", listFilePath);
            return {Step::printTo, 0};
        }
        listSpec.storeSetting(settings.listFileSetting, sizeof settings.listFileSetting);

        settings.listIsFile = listSpec.isDevice ? 0 : 1;
        if (listSpec.isDevice) {
            sendControlCodes = 1;
            sendHighlightCodes = 1;
        } else {
            const uint8_t choice = settings.printToFileControlCodesIndex;
            sendControlCodes = choice == 0 || choice == 2;
            sendHighlightCodes = choice == 0 || choice == 3;
        }
        return {Step::type, selected};
    }

    Next askType(int32_t code) {
        int32_t index = 0;
        const int32_t result = askMain(typePrompt, code, settings.comparisonType, promptBuffer, &index);
        if (result >= backOrMore)
            return {Step::printTo, result};
        copyBounded(settings.comparisonType, sizeof settings.comparisonType, promptBuffer);
        settings.comparisonTypeIndex = static_cast<uint8_t>(index > 0 ? index - 1 : 0);
        prepareType();
        return {Step::format, result};
    }

    Next askFormat(int32_t code) {
        int32_t index = 0;
        const int32_t result = askMain(formatPrompt, code, settings.comparisonFormat, promptBuffer, &index);
        if (result >= backOrMore)
            return {Step::type, result};
        copyBounded(settings.comparisonFormat, sizeof settings.comparisonFormat, promptBuffer);
        printOnly = 0;
        settings.textFormat = index == 2 ? 1 : 0;
        if (index >= 3 && index <= 6) {
            printOnly = 1;
            printMode = static_cast<uint8_t>(index - 3);
            saveParameterFile();
        }
        return {Step::width, result};
    }

    Next askWidth(int32_t code) {
        int32_t index = 0;
        const int32_t result = askMain(widthPrompt, code, settings.printWidth, promptBuffer, &index);
        if (result >= backOrMore)
            return {Step::format, result};
        int32_t width = 0;
        const char* text = promptBuffer[0] != 0 ? promptBuffer : settings.printWidth;
        if (readPromptNumber(text, width) != NumberRead::number || width < 20 || width > 324) {
            setMessageLine("Print Width must be between 20 and 324.");
            return {Step::width, 0};
        }
        printWidthValue = width;
        std::snprintf(settings.printWidth, sizeof settings.printWidth, "%d", width);
        return {Step::surround, result};
    }

    Next askSurround(int32_t code) {
        int32_t index = 0;
        const int32_t result = askMain(surroundPrompt, code, settings.minimumSurround, promptBuffer, &index);
        if (result >= backOrMore)
            return {Step::width, result};
        int32_t lines = contextLines;
        const char* text = promptBuffer[0] != 0 ? promptBuffer : settings.minimumSurround;
        const NumberRead read = readPromptNumber(text, lines);
        if (read == NumberRead::overflow || lines < 0 || lines > 9999) {
            setMessageLine("Must be between 0 and 9999.");
            return {Step::surround, 0};
        }
        contextLines = lines;
        std::snprintf(settings.minimumSurround, sizeof settings.minimumSurround, "%4d", lines);

        if (result == PromptResult::DIR_SCAN) {
            switch (directoryScan::commonScanKey(nullptr)) {
            case 0:
                setMessageLine("Invalid Directory Scan Request");
                scanActive = 0;
                return {Step::oldFile, 0};
            case 1:
                scanActive = 1;
                return {Step::oldFile, PromptResult::DIR_SCAN};
            default:
                scanActive = 1;
                break;
            }
        }
        return {Step::compare, 0};
    }

    Next compare() {
        settings.promptFontSize = theScreen->pointSize;
        theScreen->trackPromptFrameMove();
        saveParameterFile();
        showComparingStatus();

        prepareJob(oldFilePath, newFilePath);
        fitToWidth(oldDisplayName, oldFilePath, 999, 60);
        fitToWidth(newDisplayName, newFilePath, 999, 60);
        helpWindow->helpPanel = helpPanelComparison;
        runComparisonJob();

        const bool listingStopped = showOrPrint();

        argumentCount = 1;
        rewindWorkFiles();
        closeStream(oldSourceStream);
        closeStream(newSourceStream);
        // Escape in the comparison or in its listing ends a directory scan.
        if (abortComparison || listingStopped)
            scanActive = 0;
        return {Step::cycleStart, 0};
    }

    // Prints or shows the results; true when a listing stopped at Escape.
    bool showOrPrint() {
        if (checkWorkFiles() != 0)
            return false;
        if (scanActive && wordsDeleted == 0 && wordsInserted == 0 && settings.skipEqualDirScanMembers[0] == 'Y')
            return false;
        if (printOnly) {
            // A listing stops at Escape; the statistics report always runs to its end.
            const bool listing = printMode <= 2;
            if (listing) {
                // In place of the comparison's running counts.
                theScreen->setCursor(1, theScreen->rows);
                theScreen->clearToEol();
                theScreen->write("   ESC - To Stop Printing ");
            }
            theScreen->setCursor(60, theScreen->rows);
            theScreen->write(" Printing  Results");
            switch (printMode) {
            case 0: reports::runThreeColumnPrint(); break;
            case 1: reports::runOneColumnPrint(1); break;
            case 2: reports::runOneColumnPrint(0); break;
            default: reports::printDirScanStats(0); break;
            }
            return listing && listingWasStopped();
        }
        theScreen->setCursor(60, theScreen->rows);
        theScreen->write(" Preparing Display");
        results::runDisplayPreparation();
        helpWindow->helpPanel = helpPanelResults;
        results::showResults();
        return false;
    }
};

}  // namespace

void runComparisonCycles() {
    Cycle cycle;
    cycle.run();
    // The last reports' bytes are flushed and synced now, so that a failure
    // is still said and decides a batch run's exit status.
    finishListTarget();
}
