#pragma once
// The program's help file: panels of plain text, each under a line
// ".panel NUMBER TITLE"; lines before the first panel that start with '#'
// are comments. A text line starting with "= " is a heading.

#include <map>
#include <string>
#include <vector>

struct HelpPanelText {
    int number = 0;
    std::string title;
    std::vector<std::string> lines;
};

class HelpFile {
public:
    // Reads the file; false with error() set when it cannot be read.
    bool load(const std::string& path);
    // Takes the panels of a help text; a later panel of a number already
    // read is ignored. Returns false when the text holds no panel.
    bool parse(const std::string& text);

    const HelpPanelText* panel(int number) const;
    const std::string& error() const { return lastError; }
    const std::string& path() const { return filePath; }

private:
    std::map<int, HelpPanelText> panels;
    std::string lastError;
    std::string filePath;
};

// The name of the help file as it is shipped.
inline constexpr const char* helpFileName = "marblisk.hlp";
