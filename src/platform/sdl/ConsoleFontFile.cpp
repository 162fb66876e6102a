/*
 * Finds a file of the console face in two steps: fontconfig is asked by family name, and a fixed
 * path is tried when that answer is empty or cannot be read. Both candidates pass through the same
 * readability test, so an empty result means that neither was usable.
 */
#include "platform/sdl/ConsoleFontFile.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstring>

namespace {

bool readable(const std::string& path) {
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}

} // namespace

std::string askFontconfigForFace(const char* family) {
    // Loaded for this one call and owned by it, so it is destroyed on the way out.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    if (pattern) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
        // Both substitutions come before FcFontMatch: the configuration's rules first, then
        // defaults for what is still unset.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match) {
            // fontconfig always answers with some face; only the asked one
            // has the metrics the screen geometry is laid out for.
            FcChar8* matchedFamily = nullptr;
            FcChar8* matchedFile = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch &&
                std::strcmp(reinterpret_cast<const char*>(matchedFamily), family) == 0) {
                // The string belongs to match, so it is copied before the pattern is destroyed.
                file = reinterpret_cast<const char*>(matchedFile);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

std::string findConsoleFontFile() {
    std::string file = askFontconfigForFace(consoleFontFamily);
    if (readable(file)) return file;
    if (readable(consoleFontDebianPath)) return consoleFontDebianPath;
    return {};
}
