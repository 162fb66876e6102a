/*
 * Works out the directories in which a parameter file is looked for and joins them with its name.
 * An empty string stands for a location that could not be found, and parameterFileIn hands it on
 * as an empty path.
 */
#include "settings/ParameterFileLocations.h"

#include <cstdlib>
#include <unistd.h>

#include <vector>

std::string programPath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        // readlink adds no NUL and cuts without notice, so a result that fills the buffer, 256
        // bytes at first, is read again with 512.
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);  // possibly cut: try a larger buffer
    }
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // Keeps the root: "/a/b" gives "/a", but "/b" gives "/" and not an empty string.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string parameterFileIn(const std::string& directory) {
    if (directory.empty()) return std::string();
    if (directory.back() == '/') return directory + parameterFileName;
    return directory + "/" + parameterFileName;
}

ParameterFileLocations systemParameterFileLocations() {
    ParameterFileLocations locations;
    // With these arguments getcwd allocates the buffer itself, so it is freed here.
    if (char* cwd = getcwd(nullptr, 0)) {
        locations.workingDirectory = cwd;
        std::free(cwd);
    }
    locations.programDirectory = directoryOf(programPath());
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset, and HOME is tried instead.
    if (config != nullptr && config[0] != '\0') {
        locations.configurationDirectory = std::string(config) + "/marblisk";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        locations.configurationDirectory = std::string(home) + "/.config/marblisk";
    }
    return locations;
}
