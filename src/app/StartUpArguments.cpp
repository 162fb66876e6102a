#include "app/StartUpArguments.h"

#include "common/RunStatus.h"
#include "files/PathText.h"
#include "settings/CommandLine.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

// True for a positional argument that names a file: not an option, not
// "$SETUP", not marked "*:", not a device name alone, not empty.
bool isFileName(const std::string& argument) {
    if (isCommandOption(argument.c_str()) || strcasecmp(argument.c_str(), "$SETUP") == 0) return false;
    const std::string cleaned = cleanPathText(argument);
    if (cleaned.empty() || cleaned.starts_with("*:")) return false;
    return !(directoryPart(cleaned).empty() && isDeviceName(cleaned));
}

// True when the name needs the working directory in front of it.
bool isRelativeFileName(const std::string& argument) {
    return isFileName(argument) && cleanPathText(argument).front() != '/';
}

// A name the shell passed is already free of the quoting the user typed, so
// its quotes, backslashes and blanks belong to the file's name. When cleaning
// it as typed text would change it, it is stored in the literal form the
// prompts take as it stands: the file itself, a folder as all its files, or
// a pattern in a folder that exists. Returns empty when typed text gives the
// same name (or no literal form applies), so the name goes on as today.
std::string literalName(const std::string& argument, const std::string& directory) {
    if (!argument.starts_with('/') && directory.empty())
        return {};
    std::string path = argument.starts_with('/') ? argument : directory + "/" + argument;
    path = std::filesystem::path(path).lexically_normal().string();
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    // What the name becomes as typed text: cleaned, and a relative one
    // cleaned again behind the working directory.
    const std::string typed = argument.starts_with('/')
                                  ? cleanPathText(argument)
                                  : cleanPathText(directory + "/" + cleanPathText(argument));
    struct stat status {};
    std::string literal;
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        // A folder stands for all its files, typed with or without its
        // closing separator.
        if (typed == path || typed == path + "/*")
            return {};
        literal = literalSettingText(path + "/", "*");
    } else if (typed == path) {
        return {};
    } else if (!hasWildcardChars(namePart(path)) || ::stat(path.c_str(), &status) == 0) {
        literal = literalSettingText(path, "");
    } else if (::stat(std::string(directoryPart(path)).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        literal = literalSettingText(directoryPart(path), namePart(path));
    }
    return literal;
}

}  // namespace

bool StartUpArguments::take(int32_t count, char* const* vector) {
    storage_.clear();
    const std::string directory = workingDirectory();
    for (int32_t i = 0; i < count && vector[i] != nullptr; ++i) {
        std::string argument = vector[i];
        const std::string literal = i > 0 && isFileName(argument) ? literalName(argument, directory) : "";
        if (!literal.empty()) {
            // The literal form must fit as a whole: a shortened one would
            // name another file.
            if (literal.size() > longestArgumentValue) {
                sayTrouble("file name longer than %zu characters as it is stored: %s", longestArgumentValue,
                           vector[i]);
                return false;
            }
            argument = literal;
        } else if (i > 0 && !directory.empty() && isRelativeFileName(argument)) {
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
