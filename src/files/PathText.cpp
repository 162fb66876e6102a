/*
 * Cleans typed path names, cuts paths into directory, name and extension, and writes and reads the
 * quoted literal form of a stored name. directoryPart, namePart and extensionPart return views
 * into the caller's text, which must outlive them. The first two cut at the same last slash, so
 * their results joined give the path back.
 */
#include "files/PathText.h"

#include "common/CompareIgnoringCase.h"
#include "engine/Wildcard.h"

#include <cstdint>
#include <vector>

namespace {

bool isBlank(char c) { return c == ' '; }

bool matchesNoCase(std::string_view pattern, std::string_view name) {
    return matchWildcardNoCase(pattern.data(), static_cast<int32_t>(pattern.size()), name.data(),
                               static_cast<int32_t>(name.size())) != 0;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::string cleanPathText(std::string_view typed) {
    std::size_t first = 0;
    while (first < typed.size() && isBlank(typed[first]))
        ++first;
    std::string text;
    text.reserve(typed.size() - first);
    for (std::size_t i = first; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == '\'' || c == '"')
            continue;
        text.push_back(c == '\\' ? '/' : c);
    }
    // Quotes are already gone here, so blanks that stood before a closing quote are trimmed too.
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    if (text.empty())
        return text;
    // "*:" marks a name to be used without completion; it is no component.
    if (text.starts_with("*:")) {
        std::string kept("*:");
        // The rest goes through the same steps, so "*: a/../b" becomes "*:b".
        kept += cleanPathText(std::string_view(text).substr(2));
        return kept;
    }

    const bool absolute = text.front() == '/';
    bool namesDirectory = text.back() == '/';
    // The parts are views into text, which must stay unchanged until they are joined.
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t cut = rest.find('/');
        std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        const bool last = rest.empty();
        if (part.empty())
            continue;
        if (part == "." || part == "..") {
            if (last)
                namesDirectory = true;
            if (part == ".") 
                continue;
            // A ".." takes back the component before it, unless there is none or it is a kept
            // "..": "a/../../b" becomes "../b", while "/../b" becomes "/b".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
            continue;
        }
        parts.push_back(part);
    }

    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out.push_back('/');
        out.append(parts[i]);
    }
    if (namesDirectory) {
        if (!out.empty() && out.back() != '/')
            out.push_back('/');
        out.push_back('*');
    }
    // The size test keeps the subtraction from wrapping; a bare "*.*" has no slash and stays as it
    // is.
    if (out.size() >= 4 && out.compare(out.size() - 4, 4, "/*.*") == 0)
        out.resize(out.size() - 2);
    return out;
}

std::string_view directoryPart(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view namePart(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Unlike directoryPart, the result has no trailing slash except for the root: "a/b" gives "a".
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string pathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path != "/")
        path += '/';
    path += name;
    return path;
}

std::string_view extensionPart(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return name.substr(dot);
}

// Expects a name without its directory; FileSpec::classify passes namePart, so "dir/PRN" also
// counts as the device.
bool isDeviceName(std::string_view name) {
    return equalsNoCase(name, "PRN") || matchesNoCase("LPT#", name) || matchesNoCase("NUL", name);
}

bool isNullDeviceName(std::string_view name) { return equalsNoCase(name, "NUL"); }

// Since '#' counts, classify takes "a#1" for a pattern; resolveLiteral with an empty pattern skips
// this test.
bool hasWildcardChars(std::string_view name) {
    return name.find_first_of("*?#") != std::string_view::npos;
}

namespace {
constexpr std::string_view literalOpening = "*:\"";
}  // namespace

// Quotes in literal are not escaped. The reader ends the literal at the last quote, so pattern
// must hold none.
std::string literalSettingText(std::string_view literal, std::string_view pattern) {
    std::string text(literalOpening);
    text.append(literal);
    text.push_back('"');
    text.append(pattern);
    return text;
}

bool readLiteralSetting(std::string_view text, std::string& literal, std::string& pattern) {
    if (!text.starts_with(literalOpening))
        return false;
    // Searching from the end lets the literal hold quotes: *:"a"b"*.c gives a"b and *.c.
    const std::size_t closing = text.rfind('"');
    // A closing quote after at least one character.
    if (closing <= literalOpening.size())
        return false;
    const std::string_view rest = text.substr(closing + 1);
    if (rest.find('/') != std::string_view::npos)
        return false;
    // Both outputs are written only on success; a refused text leaves them unchanged.
    literal.assign(text.substr(literalOpening.size(), closing - literalOpening.size()));
    pattern.assign(rest);
    return true;
}

std::string settingPath(std::string_view setting) {
    std::string literal;
    std::string pattern;
    if (!readLiteralSetting(setting, literal, pattern))
        return std::string(setting);
    return literal + pattern;
}

std::string shownText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        // Where char is signed, UTF-8 bytes above 127 would be negative and pass for control bytes
        // without this cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127)
            c = '?';
    }
    return shown;
}
