/*
 * Reads a whole help file into memory and splits it into panels keyed by number. load hands the
 * complete text to parse, which walks it line by line and keeps a pointer to the panel now
 * receiving text. The panels stay in a map, and the pointers that panel returns lead into it.
 */
#include "platform/core/HelpFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    // The read loop ends alike at end of file and on a failure, so the stream has to be asked
    // which it was before it is closed.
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
    // Null until the first panel line. A std::map does not move its elements on insertion, so the
    // pointer stays valid as more panels are added.
    HelpPanelText* current = nullptr;
    HelpPanelText ignored; // the text of a repeated panel number
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        // The check of the seventh character keeps a line such as ".panels" as ordinary text.
        if (line.rfind(".panel", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
            char* after = nullptr;
            const long number = std::strtol(line.c_str() + 6, &after, 10);
            if (after == line.c_str() + 6 || number <= 0 || number > 0x7FFFFFFF) {
                current = &ignored; // a panel line without a number: its text is dropped
                ignored.lines.clear();
                continue;
            }
            while (*after == ' ') ++after;
            // For ".panel 12 Moves" the number is 12 and after points at "Moves", which becomes
            // the title.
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
