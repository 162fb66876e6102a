// marblisk-probe-prm FILE TYPE [FORMAT [SURROUND]] [--printer NAME] [--codes WHICH]
//
// Writes FILE as a parameter file holding the default settings with the
// comparison type TYPE (LINE, WORD or PGM), the comparison format FORMAT (any
// the Comparison Format prompt takes: PGM, TEXT, PRTONLY, NEWONLY, OLDONLY or
// PRTSTAT; default PGM), the Minimum Surround SURROUND (default 5), the
// printer type NAME (OTHER, ROLL or LASER, the types that need no further
// printer setup; default LASER) and the Print-to-File Control Codes WHICH
// (YES, NO, INIT or HIGHLIGHT; default YES). Benchmarks and tests run the
// probe and the program with it, and a user can make a parameter file for
// batch runs in one line.
//
// FILE is replaced only when it is missing, empty or a parameter file's
// size, and then through a temporary file beside it, so a name typed by
// mistake never costs a file. Exit status 0, or 2 with a message on
// standard error.

#include "common/Syndrome.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* usage =
    "usage: marblisk-probe-prm FILE TYPE [FORMAT [SURROUND]] [--printer NAME] [--codes WHICH]";

int fail(const char* message, const std::string& detail) {
    std::fprintf(stderr, "marblisk-probe-prm: %s%s\n", message, detail.c_str());
    return 2;
}

// The index of text in the list (case ignored), or -1.
int indexIn(const std::vector<const char*>& list, const char* text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (strcasecmp(list[i], text) == 0) return static_cast<int>(i);
    return -1;
}

// The printer types in the order of their index in the settings.
const std::vector<const char*> printerTypes = {"LASER", "POSTSCRIPT", "QUEUED", "DOT-MATRIX", "UDOT-MATRIX",
                                               "DESKJET",  "HPGL", "HTML", "OTHER", "ROLL"};
// Those whose codes need no further printer setup.
const std::vector<const char*> plainPrinterTypes = {"LASER", "OTHER", "ROLL"};

// Why the path must not be replaced, or empty when it may be.
std::string refusal(const char* path) {
    struct stat status;
    if (lstat(path, &status) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISLNK(status.st_mode) && stat(path, &status) != 0) return "a link to nothing";
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (status.st_size != 0 && status.st_size != static_cast<off_t>(sizeof parameterImage))
        return std::to_string(status.st_size) + " bytes; a parameter file holds " +
               std::to_string(sizeof parameterImage);
    return "";
}

// Writes the image to a temporary file beside path, syncs it and renames it
// over path; on any failure nothing is left behind.
bool writeImage(const char* path) {
    std::string target(path);
    char resolved[4096];
    if (realpath(path, resolved) != nullptr) target = resolved;  // a link stays a link
    std::string temporary = target + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const char* bytes = reinterpret_cast<const char*>(&parameterImage);
    std::size_t done = 0;
    while (done < sizeof parameterImage) {
        const ssize_t wrote = ::write(descriptor, bytes + done, sizeof parameterImage - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    const bool written = done == sizeof parameterImage && fchmod(descriptor, 0644) == 0 && fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> positional;
    const char* printer = "LASER";
    const char* codes = "YES";
    for (int i = 1; i < argc; ++i) {
        const bool printerOption = std::strcmp(argv[i], "--printer") == 0;
        const bool codesOption = std::strcmp(argv[i], "--codes") == 0;
        if (printerOption || codesOption) {
            if (i + 1 >= argc) return fail(usage, "");
            (printerOption ? printer : codes) = argv[++i];
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (positional.size() < 2 || positional.size() > 4) return fail(usage, "");
    const char* file = positional[0];

    const std::vector<const char*> types = {"LINE", "WORD", "PGM"};
    const int type = indexIn(types, positional[1]);
    if (type < 0) return fail("the type must be LINE, WORD or PGM, not ", positional[1]);
    const std::vector<const char*> formats = {"PGM", "TEXT", "PRTONLY", "NEWONLY", "OLDONLY", "PRTSTAT"};
    const int format = positional.size() > 2 ? indexIn(formats, positional[2]) : 0;
    if (format < 0)
        return fail("the format must be PGM, TEXT, PRTONLY, NEWONLY, OLDONLY or PRTSTAT, not ", positional[2]);
    char* end = nullptr;
    const long surround = positional.size() > 3 ? std::strtol(positional[3], &end, 10) : 5;
    if (positional.size() > 3 && (*end != '\0' || end == positional[3] || surround < 0 || surround > 9999))
        return fail("the surround must be a number from 0 to 9999, not ", positional[3]);
    if (indexIn(plainPrinterTypes, printer) < 0)
        return fail("the printer type must be OTHER, ROLL or LASER (set others up with $SETUP), not ", printer);
    const std::vector<const char*> codeChoices = {"YES", "NO", "INIT", "HIGHLIGHT"};
    const int codeIndex = indexIn(codeChoices, codes);
    if (codeIndex < 0) return fail("the control codes must be YES, NO, INIT or HIGHLIGHT, not ", codes);
    if (const std::string why = refusal(file); !why.empty())
        return fail("not a parameter file, left untouched: ", std::string(file) + " (" + why + ")");

    resetSettingsToDefaults();
    std::snprintf(settings.comparisonType, sizeof settings.comparisonType, "%s", types[type]);
    settings.comparisonTypeIndex = static_cast<uint8_t>(type);
    std::snprintf(settings.comparisonFormat, sizeof settings.comparisonFormat, "%s", formats[format]);
    settings.textFormat = format == 1 ? 1 : 0;
    std::snprintf(settings.minimumSurround, sizeof settings.minimumSurround, "%4ld", surround);
    const int printerIndex = indexIn(printerTypes, printer);
    std::snprintf(settings.printerType, sizeof settings.printerType, "%s", printerTypes[printerIndex]);
    settings.printerTypeIndex = static_cast<uint8_t>(printerIndex);
    std::snprintf(settings.printToFileControlCodes, sizeof settings.printToFileControlCodes, "%s",
                  codeChoices[codeIndex]);
    settings.printToFileControlCodesIndex = static_cast<uint8_t>(codeIndex);
    checkValue = computeSyndrome(reinterpret_cast<const char*>(&settings), sizeof(SettingsBlock));

    if (!writeImage(file)) return fail("cannot write ", file);
    return 0;
}
