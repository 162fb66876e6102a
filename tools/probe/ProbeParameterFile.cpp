// marblisk-probe-prm FILE TYPE [FORMAT [SURROUND]]
//
// Writes FILE as a parameter file holding the default settings with the
// comparison type TYPE (LINE, WORD or PGM), the comparison format FORMAT (PGM
// or TEXT, default PGM) and the Minimum Surround SURROUND (default 5), so that
// benchmarks and scripts can run the probe in each comparison type. FILE is
// replaced when it exists. Exit status 0, or 2 with a message on standard
// error.

#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

int fail(const char* message, const char* detail) {
    std::fprintf(stderr, "marblisk-probe-prm: %s%s\n", message, detail);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5)
        return fail("usage: marblisk-probe-prm FILE TYPE [FORMAT [SURROUND]]", "");
    static const char* const types[] = {"LINE", "WORD", "PGM"};
    int type = -1;
    for (int i = 0; i < 3; ++i)
        if (strcasecmp(argv[2], types[i]) == 0)
            type = i;
    if (type < 0)
        return fail("the type must be LINE, WORD or PGM, not ", argv[2]);
    const char* format = argc > 3 ? argv[3] : "PGM";
    if (strcasecmp(format, "PGM") != 0 && strcasecmp(format, "TEXT") != 0)
        return fail("the format must be PGM or TEXT, not ", format);
    char* end = nullptr;
    const long surround = argc > 4 ? std::strtol(argv[4], &end, 10) : 5;
    if (argc > 4 && (*end != '\0' || surround < 0 || surround > 9999))
        return fail("the surround must be a number from 0 to 9999, not ", argv[4]);

    resetSettingsToDefaults();
    std::snprintf(settings.comparisonType, sizeof settings.comparisonType, "%s", types[type]);
    settings.comparisonTypeIndex = static_cast<uint8_t>(type);
    const bool text = strcasecmp(format, "TEXT") == 0;
    std::snprintf(settings.comparisonFormat, sizeof settings.comparisonFormat, "%s", text ? "TEXT" : "PGM");
    settings.textFormat = text ? 1 : 0;
    std::snprintf(settings.minimumSurround, sizeof settings.minimumSurround, "%4ld", surround);
    checkValue = computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof(SettingsBlock));

    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr)
        return fail("cannot write ", argv[1]);
    const bool written = std::fwrite(&parameterImage, sizeof parameterImage, 1, file) == 1;
    if (std::fclose(file) != 0 || !written)
        return fail("cannot write ", argv[1]);
    return 0;
}
