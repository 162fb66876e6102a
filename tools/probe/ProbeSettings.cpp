#include "ProbeSettings.h"

#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsValidation.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// A text field up to its NUL, compared without regard to case.
template <std::size_t N>
bool fieldIs(const char (&field)[N], const char* word) {
    return ::strnlen(field, N) == std::strlen(word) && strncasecmp(field, word, N) == 0;
}

}  // namespace

bool loadProbeSettings(const char* path) {
    resetSettingsToDefaults();
    if (path == nullptr)
        return true;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return true;  // a parameter file that is not there gives the defaults
    auto image = std::make_unique<ParameterFile>();
    const std::size_t got = std::fread(image.get(), 1, sizeof(ParameterFile), file);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed)
        return false;
    if (got == sizeof(ParameterFile) &&
        computeSyndrome(reinterpret_cast<const char*>(&image->block), sizeof(SettingsBlock)) == image->checkValue &&
        settingsBlockIsSound(image->block))
        parameterImage = *image;
    return true;
}

void deriveProbeValues() {
    static const char* const types[] = {"LINE", "WORD", "PGM"};
    for (uint8_t i = 0; i < 3; ++i)
        if (fieldIs(settings.comparisonType, types[i]))
            settings.comparisonTypeIndex = i;
    settings.textFormat = fieldIs(settings.comparisonFormat, "TEXT") ? 1 : 0;

    // "%d" from the setting; a text without a number, or one outside
    // 0..9999, leaves the previous value.
    char text[sizeof settings.minimumSurround + 1] = {};
    std::memcpy(text, settings.minimumSurround, sizeof settings.minimumSurround);
    int value = 0;
    if (std::sscanf(text, "%d", &value) == 1 && value >= 0 && value <= 9999)
        contextLines = value;
}
