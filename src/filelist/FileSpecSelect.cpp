// Turning a file prompt's value into a file.

#include "filelist/FileSpecSelect.h"

#include "common/CompareIgnoringCase.h"
#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"
#include "filelist/FileListScreen.h"
#include "files/DirectoryScan.h"
#include "files/PathParts.h"
#include "files/PathText.h"
#include "files/ScanPairing.h"
#include "files/SpecIdentity.h"

#include <cstring>
#include <string>

namespace {

// The code of a prompt value that is refused: the prompt asks again and
// shows messageLine in its error box.
constexpr int32_t askAgainCode = 10;

// The code of a scan side without a file for the current key: the main loop
// steps the scan and asks again.
constexpr int32_t noPartnerCode = 100;

// How many characters of an over-long name a message shows.
constexpr int overlongShown = 60;

bool holdsFiles() {
    for (int32_t i = 0; i < entryCount; ++i)
        if ((entries[i].attributes & directoryAttribute) == 0)
            return true;
    return false;
}

void sayTooLong(const std::string& name) {
    reportFailure("File name too long: %.*s", overlongShown, shownText(name).c_str());
}

// What an unattended run says instead of showing the list; returns 10.
int32_t refuseUnattendedList(FileSpec& file) {
    scanActive = 0;
    const std::string shownSpec = shownText(file.spec);
    if (&file == &listSpec && file.namedDirectory) {
        std::string directory(directoryPart(file.spec));
        if (directory.size() > 1)
            directory.pop_back();
        sayTrouble("Print To is a directory: %s", shownText(directory).c_str());
    } else if (holdsFiles()) {
        sayTrouble("no file chosen from the list of %s", shownSpec.c_str());
    } else if (scanReadError() != 0) {
        std::string directory(directoryPart(file.spec));
        sayTrouble("cannot read the directory %s: %s", shownText(directory).c_str(), std::strerror(scanReadError()));
    } else {
        sayTrouble("no files match %s", shownSpec.c_str());
    }
    return askAgainCode;
}

// The wild-card branch of selectFile.
int32_t selectFromPattern(FileSpec& file, int32_t code, const FileSpec* other) {
    const bool otherGiven = other != nullptr && other != &file;
    if (scanRequested) {
        // A scan asked for on the command line starts each side at its own
        // first file (or where an earlier try of it left off), whatever the
        // other side's first name is.
    } else if (scanActive) {
        file.followsOther = 0;
    } else if (otherGiven && (file.followsOther || file.currentKey[0] == '\0')) {
        // The list opens at the file that matches the other side's.
        copyToField(file.currentKey, fileNameSize, std::string(other->currentKey));
    }

    const int32_t addTarget = &file == &listSpec && directoryScan::commonScanKey(file.currentKey) == 2;
    file.scanDirectory(addTarget);
    file.locateCurrent();

    if ((code >= 0 && promptNavTarget == 0) || (!file.found && !scanActive)) {
        code = batchMode ? refuseUnattendedList(file) : fileListOf(file).show();
        // Nothing could be listed ("No Files Found"): the next prompt says
        // so, and a scan ends.
        if (messageLine[0] != '\0') {
            code = askAgainCode;
            scanActive = 0;
        }
    } else if (file.found && !acceptCurrent(file)) {
        // A scan passes the pair over; otherwise the prompt asks again.
        sayTooLong(file.currentName);
        code = scanActive || scanRequested ? noPartnerCode : askAgainCode;
    }

    if (!scanActive)
        file.followsOther = otherGiven && compareIgnoringCase(file.currentKey, other->currentKey) == 0;
    if (scanActive && !file.found)
        code = noPartnerCode;

    // Two names with one key cannot be paired: that ends a scan. Picking a
    // single file is not hindered by them.
    const char* first = nullptr;
    const char* second = nullptr;
    if ((scanActive || scanRequested || code == PromptResult::DIR_SCAN) && scanListDuplicate(&first, &second)) {
        reportFailure(" Variable portion of %s duplicated for names %s and %s", file.namePattern, shownText(first).c_str(),
                      shownText(second).c_str());
        code = askAgainCode;
        scanActive = 0;
        scanRequested = 0;
    }
    releaseEntries();
    return code;
}

}  // namespace

int32_t selectFile(FileSpec& file, int32_t code, char* buffer, std::size_t bufferSize, const FileSpec* other,
                   const char* setting) {
    file.isPattern = 0;
    file.tooLong = 0;
    const std::string_view typed(buffer, strnlen(buffer, bufferSize));
    std::string literal;
    std::string pattern;
    if (setting != nullptr && typed == setting && readLiteralSetting(typed, literal, pattern)) {
        file.resolveLiteral(literal, pattern);
    } else if (typed.size() >= specSize) {
        file.markTooLong(std::string(typed));
    } else {
        copyToField(file.spec, specSize, typed);
        file.normalize();
        if (!file.tooLong)
            file.resolve(other);
    }
    if (file.tooLong) {
        sayTooLong(file.overlongName());
        return askAgainCode;
    }

    if (file.hasWildcard)
        code = selectFromPattern(file, code, other);

    specIdentity = computeSyndrome(file.spec, static_cast<int32_t>(std::strlen(file.spec)));
    copyToField(buffer, bufferSize, file.spec);
    return code;
}
