#include "platform/core/HelpFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool readable(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

std::string executableDirectory() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string parentOf(const std::string& dir) {
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos || slash == 0) return dir.empty() || dir == "/" ? std::string() : "/";
    return dir.substr(0, slash);
}

} // namespace

bool HelpFile::load(const std::string& path) {
    filePath = path;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        lastError = "Can't open the help file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        lastError = "Can't read the help file " + path;
        return false;
    }
    if (!parse(text)) {
        lastError = "The help file " + path + " holds no help panels";
        return false;
    }
    return true;
}

bool HelpFile::parse(const std::string& text) {
    HelpPanelText* current = nullptr;
    HelpPanelText ignored; // the text of a repeated panel number
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        if (line.rfind(".panel", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
            char* after = nullptr;
            const long number = std::strtol(line.c_str() + 6, &after, 10);
            if (after == line.c_str() + 6 || number <= 0 || number > 0x7FFFFFFF) {
                current = &ignored; // a panel line without a number: its text is dropped
                ignored.lines.clear();
                continue;
            }
            while (*after == ' ') ++after;
            auto [it, added] = panels.try_emplace(static_cast<int>(number));
            if (added) {
                it->second.number = static_cast<int>(number);
                it->second.title = after;
                current = &it->second;
            } else {
                current = &ignored;
                ignored.lines.clear();
            }
            continue;
        }
        if (!current) continue; // comments and blank lines before the first panel
        current->lines.push_back(line);
    }
    // Blank lines between panels belong to no text.
    for (auto& [number, panel] : panels)
        while (!panel.lines.empty() && panel.lines.back().find_first_not_of(' ') == std::string::npos)
            panel.lines.pop_back();
    return !panels.empty();
}

const HelpPanelText* HelpFile::panel(int number) const {
    auto it = panels.find(number);
    return it == panels.end() ? nullptr : &it->second;
}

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
