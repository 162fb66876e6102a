// Turning a file prompt's value into a file.

#include "files/FileSpec.h"

#include "common/MessageLine.h"
#include "common/SharedState.h"
#include "common/Syndrome.h"
#include "files/PathParts.h"
#include "files/SpecIdentity.h"

#include <cstdio>
#include <cstring>

namespace {

// The code of a prompt value that is refused: the prompt asks again and
// shows messageLine in its error box.
constexpr int32_t askAgainCode = 10;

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

    if (hasWildcard) {
        // Patterns need the file list, which this build does not have yet.
        // Keeping scanRequested would bring the same pattern back at once.
        scanRequested = 0;
        scanActive = 0;
        std::fprintf(stderr, "marblisk: file list not available, pattern not opened: %s\n", spec);
        code = askAgainCode;
    }

    specIdentity = computeSyndrome(spec, static_cast<int32_t>(std::strlen(spec)));
    copyToField(buffer, bufferSize, spec);
    return code;
}
