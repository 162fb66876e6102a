// Turning a file prompt's value into a file.

#include "files/FileSpec.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "console/PromptChoice.h"
#include "console/PromptFieldNavigation.h"
#include "files/DirectoryScan.h"
#include "files/PathParts.h"
#include "files/ScanPairing.h"
#include "files/SpecIdentity.h"

#include <cstring>

namespace {

// The code of a prompt value that is refused: the prompt asks again and
// shows messageLine in its error box.
constexpr int32_t askAgainCode = 10;

// The code of a scan side without a file for the current key: the main loop
// steps the scan and asks again.
constexpr int32_t noPartnerCode = 100;

}  // namespace

int32_t FileSpec::selectFile(int32_t code, char* buffer, std::size_t bufferSize, const FileSpec* other) {
    isPattern = 0;
    tooLong = 0;
    const std::string_view typed(buffer, strnlen(buffer, bufferSize));
    if (typed.size() >= specSize) {
        markTooLong(std::string(typed));
    } else {
        copyToField(spec, specSize, typed);
        normalize();
        if (!tooLong)
            resolve(other);
    }
    if (tooLong) {
        setMessageLine("File name too long: %.60s", overlongName_.c_str());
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
    if (scanActive) {
        followsOther = 0;
    } else if (otherGiven && (followsOther || currentKey[0] == '\0')) {
        // The list opens at the file that matches the other side's.
        copyToField(currentKey, fileNameSize, std::string(other->currentKey));
    }

    const int32_t addTarget = this == &listSpec && directoryScan::commonScanKey(currentKey) == 2;
    scanDirectory(addTarget, scanCapacity);
    locateCurrent();

    if ((code >= 0 && promptNavTarget == 0) || (!found && !scanActive))
        code = showList();
    else if (found)
        acceptCurrent();

    if (!scanActive)
        followsOther = otherGiven && compareIgnoringCase(currentKey, other->currentKey) == 0;
    if (scanActive && !found)
        code = noPartnerCode;
    releaseEntries();
    if (messageLine[0] != '\0') {
        code = askAgainCode;
        scanActive = 0;
    }
    return code;
}
