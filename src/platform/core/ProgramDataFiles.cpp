/*
 * Finds a readable file by probing a fixed list of paths, those nearest the running executable
 * first. The executable's directory comes from the /proc/self/exe link, and the search climbs from
 * there towards the root before it turns to two shared directories. The first readable candidate
 * wins, so a file near the executable hides an installed one.
 */
#include "platform/core/ProgramDataFiles.h"

#include <unistd.h>

namespace {

bool readable(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

std::string executableDirectory() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminating null, so the string is built from the returned length.
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string parentOf(const std::string& dir) {
    const size_t slash = dir.rfind('/');
    // "/usr" gives "/", and "/" gives "", which ends the caller's climb.
    if (slash == std::string::npos || slash == 0) return dir.empty() || dir == "/" ? std::string() : "/";
    return dir.substr(0, slash);
}

} // namespace

std::string findProgramDataFile(const std::string& name, const std::string& sourceFolder) {
    std::string dir = executableDirectory();
    for (int level = 0; level < 5 && !dir.empty(); ++level) {
        for (const std::string& candidate :
             {dir + "/" + name, dir + "/share/marblisk/" + name, dir + "/" + sourceFolder + "/" + name}) {
            if (readable(candidate)) return candidate;
        }
        const std::string parent = parentOf(dir);
        if (parent == dir) break;
        dir = parent;
    }
    for (const char* shared : {"/usr/local/share/marblisk/", "/usr/share/marblisk/"})
        if (readable(shared + name)) return shared + name;
    return {};
}
