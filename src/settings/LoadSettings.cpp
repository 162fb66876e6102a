/*
 * Brings the shared settings into a usable state at start-up. The options come first, since
 * "/prm=" can decide the file; then the file is read, its contents are checked, and only the
 * resulting block is used for the break character and the desktop check. The candidates are tried
 * in order of preference, and parameterFileStream ends the search: once it is set, further tries
 * change nothing.
 */
#include "settings/LoadSettings.h"

#include <filesystem>
#include <system_error>

#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "settings/CommandLine.h"
#include "settings/DesktopCheck.h"
#include "settings/ParameterFile.h"
#include "settings/PrintWidthRange.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsValidation.h"

namespace {

// The result is dropped on purpose: an unusable candidate just leaves the stream null for the next
// try.
void tryCandidate(const std::string& directory, bool create, FinalLink link = FinalLink::follow) {
    const std::string path = parameterFileIn(directory);
    if (path.empty()) return;
    openParameterFile(path.c_str(), create, link);
}

// The search when "/prm=" names no file: an existing file in the working
// directory (never through a link there) or beside the program; else the
// configuration directory's, created with its directories when missing; else
// a new one beside the program.
void searchParameterFile(const ParameterFileLocations& locations) {
    tryCandidate(locations.workingDirectory, false, FinalLink::passOver);
    tryCandidate(locations.programDirectory, false);
    // Tested here as well as in openParameterFile, so that no directories are created when a file
    // is already open.
    if (parameterFileStream == nullptr && !locations.configurationDirectory.empty()) {
        std::error_code ignored;
        // A failure needs no handling here: the file then cannot be opened and the program's
        // directory is tried last.
        std::filesystem::create_directories(locations.configurationDirectory, ignored);
        tryCandidate(locations.configurationDirectory, true);
    }
    tryCandidate(locations.programDirectory, true);
}

}  // namespace

bool loadSettings(int32_t desktopWidth, int32_t desktopHeight,
                  const ParameterFileLocations& locations) {
    batchMode = findCommandArgument(nullptr, 0, "esc");
    char path[longestArgumentValue + 1] = {};
    if (findCommandArgument(path, 0, "prm", sizeof path)) {
        const CandidateResult named = openParameterFile(path, true);
        if (named.outcome == CandidateOutcome::notOne) {
            sayTrouble("not a parameter file, left untouched: %s (%s)", path, named.reason.c_str());
            return false;
        }
    }
    // Has no effect when "/prm=" opened a file, but still searches when that path was passed over,
    // for example as read-only.
    searchParameterFile(locations);

    const Syndrome actual =
        computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof settings);
    // A matching check value shows only that the block is as it was saved, so the soundness of its
    // values is tested separately.
    if (actual != checkValue || !settingsBlockIsSound(settings)) resetSettingsToDefaults();
    mendStoredPrintWidth(settings);

    activeBreakCharacter = settings.breakCharacter;
    // Runs after any reset, which could otherwise overwrite the size and font sizes set here.
    checkDesktopSize(desktopWidth, desktopHeight);
    return true;
}

bool loadSettings(int32_t desktopWidth, int32_t desktopHeight) {
    return loadSettings(desktopWidth, desktopHeight, systemParameterFileLocations());
}
