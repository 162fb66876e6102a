// Turning a file prompt's value into a file.

#include "files/FileSpec.h"

#include "common/CompareIgnoringCase.h"
#include "common/MessageLine.h"
#include "common/RunStatus.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"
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

}  // namespace

int32_t FileSpec::selectFile(int32_t code, char* buffer, std::size_t bufferSize, const FileSpec* other,
                             const char* setting) {
    isPattern = 0;
    tooLong = 0;
    const std::string_view typed(buffer, strnlen(buffer, bufferSize));
    std::string literal;
    std::string pattern;
    if (setting != nullptr && typed == setting && readLiteralSetting(typed, literal, pattern)) {
        resolveLiteral(literal, pattern);
    } else if (typed.size() >= specSize) {
        markTooLong(std::string(typed));
    } else {
        copyToField(spec, specSize, typed);
        normalize();
        if (!tooLong)
            resolve(other);
    }
    if (tooLong) {
        sayTooLong(overlongName_);
        return askAgainCode;
    }

    if (hasWildcard)
        code = selectFromPattern(code, other);

    specIdentity = computeSyndrome(spec, static_cast<int32_t>(std::strlen(spec)));
    copyToField(buffer, bufferSize, spec);
    return code;
}

int32_t FileSpec::selectFromPattern(int32_t code, const FileSpec* other) {
    const bool otherGiven = other != nullptr && other != this;
    if (scanRequested) {
        // A scan asked for on the command line starts each side at its own
        // first file (or where an earlier try of it left off), whatever the
        // other side's first name is.
    } else if (scanActive) {
        followsOther = 0;
    } else if (otherGiven && (followsOther || currentKey[0] == '\0')) {
        // The list opens at the file that matches the other side's.
        copyToField(currentKey, fileNameSize, std::string(other->currentKey));
    }

    const int32_t addTarget = this == &listSpec && directoryScan::commonScanKey(currentKey) == 2;
    scanDirectory(addTarget);
    locateCurrent();

    if ((code >= 0 && promptNavTarget == 0) || (!found && !scanActive)) {
        code = batchMode ? refuseUnattendedList() : showList();
        // Nothing could be listed ("No Files Found"): the next prompt says
        // so, and a scan ends.
        if (messageLine[0] != '\0') {
            code = askAgainCode;
            scanActive = 0;
        }
    } else if (found && !acceptCurrent()) {
        // A scan passes the pair over; otherwise the prompt asks again.
        sayTooLong(currentName);
        code = scanActive || scanRequested ? noPartnerCode : askAgainCode;
    }

    if (!scanActive)
        followsOther = otherGiven && compareIgnoringCase(currentKey, other->currentKey) == 0;
    if (scanActive && !found)
        code = noPartnerCode;

    // Two names with one key cannot be paired: that ends a scan. Picking a
    // single file is not hindered by them.
    const char* first = nullptr;
    const char* second = nullptr;
    if ((scanActive || scanRequested || code == PromptResult::DIR_SCAN) && scanListDuplicate(&first, &second)) {
        reportFailure(" Variable portion of %s duplicated for names %s and %s", namePattern, shownText(first).c_str(),
                      shownText(second).c_str());
        code = askAgainCode;
        scanActive = 0;
        scanRequested = 0;
    }
    releaseEntries();
    return code;
}

int32_t FileSpec::refuseUnattendedList() {
    scanActive = 0;
    const std::string shownSpec = shownText(spec);
    if (this == &listSpec && namedDirectory) {
        std::string directory(directoryPart(spec));
        if (directory.size() > 1)
            directory.pop_back();
        sayTrouble("Print To is a directory: %s", shownText(directory).c_str());
    } else if (holdsFiles()) {
        sayTrouble("no file chosen from the list of %s", shownSpec.c_str());
    } else if (scanReadError() != 0) {
        std::string directory(directoryPart(spec));
        sayTrouble("cannot read the directory %s: %s", shownText(directory).c_str(), std::strerror(scanReadError()));
    } else {
        sayTrouble("no files match %s", shownSpec.c_str());
    }
    return askAgainCode;
}
