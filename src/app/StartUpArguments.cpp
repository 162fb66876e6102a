#include "app/StartUpArguments.h"

#include "common/RunStatus.h"
#include "files/PathText.h"
#include "settings/CommandLine.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The working directory, or empty when it cannot be found (a removed
// directory): the names then stay as typed.
std::string workingDirectory() {
    char* path = getcwd(nullptr, 0);
    if (path == nullptr) return {};
    std::string text(path);
    std::free(path);
    return text;
}

// True when the name needs the working directory in front of it.
bool isRelativeFileName(const std::string& argument) {
    if (isCommandOption(argument.c_str()) || strcasecmp(argument.c_str(), "$SETUP") == 0) return false;
    const std::string cleaned = cleanPathText(argument);
    if (cleaned.empty() || cleaned.front() == '/' || cleaned.starts_with("*:")) return false;
    // A device name alone ("PRN", "NUL") names no file of the directory.
    return !(directoryPart(cleaned).empty() && isDeviceName(cleaned));
}

}  // namespace

bool StartUpArguments::take(int32_t count, char* const* vector) {
    storage_.clear();
    const std::string directory = workingDirectory();
    for (int32_t i = 0; i < count && vector[i] != nullptr; ++i) {
        std::string argument = vector[i];
        if (i > 0 && !directory.empty() && isRelativeFileName(argument)) {
            argument = cleanPathText(directory + "/" + cleanPathText(argument));
            if (argument.size() > longestArgumentValue) {
                sayTrouble("file name longer than %zu characters with the working directory in front: %s",
                           longestArgumentValue, argument.c_str());
                return false;
            }
        }
        storage_.push_back(std::move(argument));
    }
    pointers_.clear();
    for (std::string& argument : storage_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
    return true;
}
