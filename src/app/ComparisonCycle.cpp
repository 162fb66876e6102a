#include "app/ComparisonCycle.h"

#include "app/Bell.h"
#include "app/ComparisonJob.h"
#include "app/HelpPanels.h"
#include "app/ListTarget.h"
#include "app/ReportJobs.h"
#include "app/ProgramObjects.h"
#include "app/PromptNumber.h"
#include "app/PromptScreen.h"
#include "app/PromptTexts.h"
#include "app/SourceFiles.h"
#include "common/CompareIgnoringCase.h"
#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "console/FitToWidth.h"
#include "console/Prompt.h"
#include "console/PromptChoice.h"
#include "console/PromptFieldNavigation.h"
#include "filelist/FileSpecSelect.h"
#include "engine/BlockMatcher.h"
#include "engine/Comparison.h"
#include "engine/ComparisonPrepare.h"
#include "engine/LineCode.h"
#include "engine/ResultEmitter.h"
#include "engine/WorkFiles.h"
#include "platform/BackendChoice.h"
#include "printing/DirScanStats.h"
#include "printing/ListingReports.h"
#include "results/DisplayPreparation.h"
#include "results/DisplayState.h"
#include "results/RowRendering.h"
#include "results/ShowResults.h"
#include "setup/SetupMenu.h"
#include "common/RunStatus.h"
#include "files/DirectoryScan.h"
#include "files/FileSpec.h"
#include "files/PathText.h"
#include "files/ScanPairing.h"
#include "files/PrintStream.h"
#include "files/SpecIdentity.h"
#include "settings/CommandLine.h"
#include "settings/ParameterFile.h"
#include "settings/PrintWidthRange.h"
#include "settings/SettingsBlock.h"

#include <sys/stat.h>

#include <cstdio>

char oldFilePath[specSize] = {};
char newFilePath[specSize] = {};
char listFilePath[specSize] = {};
char promptBuffer[256] = {};
int32_t listIdentity = 0;
char oldDisplayName[specSize] = {};
char newDisplayName[specSize] = {};

namespace {

enum class Step { cycleStart, promptScreen, oldFile, newFile, printTo, type, format, width, surround, compare, exit };

// Where the cycle goes next, and with which incoming code.
struct Next {
    Step step;
    int32_t code;
};

constexpr int32_t backOrMore = PromptResult::BACK;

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

// The code of a selection that found no file for a scan's current key.
constexpr int32_t noPartnerCode = PromptResult::BACK;

class Cycle {
public:
    void run() {
        Next next{Step::cycleStart, 0};
        while (next.step != Step::exit)
            next = take(next);
    }

private:
    // Pairs a running scan has come to compare, and the failures it said.
    int32_t scanPairs = 0;
    int32_t scanTrouble = 0;

    // A scan starts; one asked for on the command line has counted from
    // its request on.
    void startScan() {
        if (!scanActive && !scanRequested) {
            scanPairs = 0;
            scanTrouble = 0;
        }
        scanActive = 1;
    }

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
        // A scan whose last pair was printed still shows this screen as it
        // was drawn: the labels and settings stay, the prompts redraw their
        // fields. Drawing it whole for every pair would cost more than the
        // comparison of a pair of small files.
        const bool stillShown = scanActive && printOnly;
        if (!stillShown)
            fitPromptScreen();

        // Names from the command line, until the first comparison or the
        // first failed open.
        const bool hasOld = findCommandArgument(settings.oldFileSetting, 1, "", sizeof settings.oldFileSetting) != 0;
        const bool hasNew = findCommandArgument(settings.newFileSetting, 2, "", sizeof settings.newFileSetting) != 0;
        if (hasOld && hasNew) {
            code = PromptResult::TAKE_DEFAULTS;
            if (isWildcardSpec(settings.oldFileSetting) || isWildcardSpec(settings.newFileSetting)) {
                code = PromptResult::DIR_SCAN;
                scanRequested = 1;
                scanPairs = 0;
                scanTrouble = 0;
            }
        }
        findCommandArgument(settings.listFileSetting, 3, "", sizeof settings.listFileSetting);

        if (!stillShown)
            drawPromptScreen();
        return {Step::oldFile, code};
    }

    void fitPromptScreen() {
        theScreen->setFontSize(settings.promptFontSize);
        theScreen->fitFrameToGrid(80, 25, 2);
    }

    // A file that cannot be opened is said on standard error in a batch run
    // (a scan then goes on; otherwise the prompts answer themselves with
    // Escape and the run ends with its trouble said); interactively the
    // next prompt shows it.
    static void sayOpenFailure(const char* label, const char* path) {
        if (batchMode || scanActive || scanRequested)
            reportFailure("%s%s", label, shownText(path).c_str());
        else
            setMessageLine("%s%s", label, path);
    }

    // The scan has no further pair. The screen, left standing while the
    // scan ran, shows the settings as they are now.
    void endScan() {
        scanActive = 0;
        fitPromptScreen();
        drawPromptScreen();
        oldSpec.clearScan();
        newSpec.clearScan();
        listSpec.clearScan();
        forgetScanListings();
        if (batchMode && scanPairs == 0 && scanTrouble == 0)
            sayTrouble("no file names in common: %s and %s", shownText(oldSpec.searchPath).c_str(),
                       shownText(newSpec.searchPath).c_str());
        scanPairs = 0;
        scanTrouble = 0;
    }

    // A scan asked for on the command line, before its first pair: a side
    // whose file cannot be taken moves on to its next file, which is then
    // asked for again. With none left there is no pair.
    Next stepRequestedSide(FileSpec& side, Step step) {
        ++scanTrouble;
        int32_t moved = 0;
        side.stepNext(moved);
        if (moved)
            return {step, PromptResult::DIR_SCAN};
        scanRequested = 0;
        return {Step::oldFile, 0};
    }

    Next askOldFile(int32_t code) {
        if (scanActive) {
            if (directoryScan::advanceScan(oldSpec, newSpec))
                code = PromptResult::DIR_SCAN;
            else {
                code = 0;
                endScan();
            }
        } else {
            if (code > 0 && code != PromptResult::ABORT)
                code = 0;
            // A scan asked for on the command line lasts while its first
            // pair is being found; coming back here for anything else ends
            // the request.
            if (code != PromptResult::DIR_SCAN)
                scanRequested = 0;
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
        const int32_t selected =
            selectFile(oldSpec, result, oldFilePath, sizeof oldFilePath, &oldSpec, settings.oldFileSetting);
        if (selected == noPartnerCode && scanRequested)
            return stepRequestedSide(oldSpec, Step::oldFile);
        if (selected > 0)
            return {Step::oldFile, selected};
        if (!openSourceFile(oldSourceStream, oldSpec.openPath())) {
            argumentCount = 1;
            ringBell();
            sayOpenFailure("Can't open old file:  ", oldFilePath);
            if (scanRequested)
                return stepRequestedSide(oldSpec, Step::oldFile);
            scanTrouble += scanActive;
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
        const int32_t selected =
            selectFile(newSpec, result, newFilePath, sizeof newFilePath, &oldSpec, settings.newFileSetting);
        if (selected == noPartnerCode && scanRequested)
            return stepRequestedSide(newSpec, Step::newFile);
        if (selected >= backOrMore)
            return {Step::oldFile, selected};
        if (selected > 0)
            return {Step::newFile, selected};
        if (scanRequested) {
            // Both sides stand on their first files: the scan runs, and
            // moves on to the first name they have in common when these
            // two differ.
            const int32_t state = directoryScan::commonScanKey(nullptr);
            if (state != 0)
                startScan();
            scanRequested = 0;
            if (state == 1)
                return {Step::oldFile, PromptResult::DIR_SCAN};
        }
        if (!openSourceFile(newSourceStream, newSpec.openPath())) {
            argumentCount = 1;
            ringBell();
            sayOpenFailure("Can't open new file: ", newFilePath);
            // In a scan the pair is passed over.
            if (scanActive) {
                ++scanTrouble;
                return {Step::oldFile, noPartnerCode};
            }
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
        const int32_t selected =
            selectFile(listSpec, result, listFilePath, sizeof listFilePath, &oldSpec, settings.listFileSetting);
        if (selected >= backOrMore)
            return {Step::oldFile, selected};
        if (selected > 0)
            return {Step::printTo, selected};
        if (!openPrintTo()) {
            argumentCount = 1;
            ringBell();
            sayOpenFailure("Can't open list file: ", listFilePath);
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
        if (readPromptNumber(text, width) != NumberRead::number || width < minPrintWidth ||
            width > maxPrintWidth) {
            reportFailure("Print Width must be between %d and %d.", minPrintWidth, maxPrintWidth);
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
            reportFailure("Must be between 0 and 9999.");
            return {Step::surround, 0};
        }
        contextLines = lines;
        std::snprintf(settings.minimumSurround, sizeof settings.minimumSurround, "%4d", lines);

        scanRequested = 0;
        if (result == PromptResult::DIR_SCAN) {
            switch (directoryScan::commonScanKey(nullptr)) {
            case 0:
                reportFailure("Invalid Directory Scan Request");
                scanActive = 0;
                return {Step::oldFile, 0};
            case 1:
                startScan();
                return {Step::oldFile, PromptResult::DIR_SCAN};
            default:
                startScan();
                break;
            }
        }
        scanPairs += scanActive;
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
        if (batchMode && backendTakesNoInput()) {
            // The display would wait for keys nobody can give.
            sayTrouble("the results display needs a window or an input script; for a batch run choose a "
                       "print-only Comparison Format (PRTONLY, NEWONLY, OLDONLY or PRTSTAT)");
            return false;
        }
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
