#include "settings/LoadSettings.h"

#include <filesystem>
#include <system_error>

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

void tryCandidate(const std::string& directory, bool create) {
    const std::string path = parameterFileIn(directory);
    if (path.empty()) return;
    openParameterFile(path.c_str(), create);
}

}  // namespace

void loadSettings(int32_t desktopWidth, int32_t desktopHeight,
                  const ParameterFileLocations& locations) {
    batchMode = findCommandArgument(nullptr, 0, "esc");
    char path[longestArgumentValue + 1] = {};
    if (findCommandArgument(path, 0, "prm", sizeof path)) openParameterFile(path, true);

    tryCandidate(locations.workingDirectory, false);
    tryCandidate(locations.programDirectory, true);
    if (parameterFileStream == nullptr && !locations.configurationDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(locations.configurationDirectory, ignored);
        tryCandidate(locations.configurationDirectory, true);
    }

    const Syndrome actual =
        computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof settings);
    if (actual != checkValue || !settingsBlockIsSound(settings)) resetSettingsToDefaults();
    mendStoredPrintWidth(settings);

    activeBreakCharacter = settings.breakCharacter;
    checkDesktopSize(desktopWidth, desktopHeight);
}

void loadSettings(int32_t desktopWidth, int32_t desktopHeight) {
    loadSettings(desktopWidth, desktopHeight, systemParameterFileLocations());
}
