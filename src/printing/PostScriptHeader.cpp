#include "printing/PostScriptHeader.h"

#include "common/RunStatus.h"
#include "files/FileSpec.h"
#include "files/PathParts.h"
#include "platform/core/ProgramDataFiles.h"
#include "printing/Report.h"
#include "settings/ParameterFileLocations.h"
#include "settings/SettingsBlock.h"

#include <unistd.h>

#include <cstdio>

std::string postScriptHeaderOverride;

namespace {

// The stream of the header file, open only while it is copied.
std::FILE* psHeaderStream = nullptr;

}  // namespace

std::string postScriptHeaderName() {
    // The program file's own path with its extension replaced, built in
    // the scratch spec through the shared path parts.
    copyToField(startDirSpec.spec, specSize, programPath());
    startDirSpec.splitPath();
    copyToField(pathExt, fileNameSize, ".PSH");
    if (!startDirSpec.joinPath())
        return {};
    return startDirSpec.spec;
}

std::string findPostScriptHeader() {
    if (!postScriptHeaderOverride.empty())
        return postScriptHeaderOverride;
    const std::string beside = postScriptHeaderName();
    if (!beside.empty() && access(beside.c_str(), R_OK) == 0)
        return beside;
    // The installed copy (share/marblisk) or the one of the source tree.
    std::string name = beside.substr(beside.rfind('/') + 1);
    if (name.empty())
        name = "marblisk.PSH";
    return findProgramDataFile(name, "resources");
}

void writePostScriptHeader(Report& report) {
    const std::string path = findPostScriptHeader();
    psHeaderStream = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (psHeaderStream == nullptr) {
        const std::string shown = !postScriptHeaderOverride.empty() ? postScriptHeaderOverride : postScriptHeaderName();
        reportFailure(" Can't Open: %.250s", shown.c_str());
        return;
    }
    report.printf("%%!\n/tindrove 30 dict def\ntindrove begin\n%.2f (%c) (%c) (%d)\n",
                  static_cast<double>(settings.pitchValue), settings.orientation[0], settings.splitPage[0],
                  settings.paperCode);
    for (int byte = std::fgetc(psHeaderStream); byte != EOF; byte = std::fgetc(psHeaderStream))
        report.putChar(static_cast<uint8_t>(byte));
    std::fclose(psHeaderStream);
    psHeaderStream = nullptr;
}
