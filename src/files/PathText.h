#pragma once
// Text operations on path names, shared by the file specifications. Names
// are data here: nothing is expanded, nothing is looked up.

#include <string>
#include <string_view>

// Cleans a typed name: leading and trailing blanks and every quote go, '\'
// becomes '/', "." and ".." components are resolved left to right (never
// above the root; leading ".." of a relative name stay), doubled separators
// collapse, a text ending in "/*.*" ends in "/*", and a text naming a
// directory (a trailing '/', or a last component "." or "..") gets "*"
// appended after its separator. A leading "*:" stays in front of the
// cleaned rest.
std::string cleanPathText(std::string_view typed);

// The directory part of a path: everything up to and including its last '/',
// or empty.
std::string_view directoryPart(std::string_view path);
// The name part: everything after the last '/'.
std::string_view namePart(std::string_view path);
// The folder a file of path lies in: path up to its last '/' ("." when it
// has none, "/" for a file of the root).
std::string folderOf(std::string_view path);
// The path of name in folder: folder, a '/' unless folder is the root, name.
std::string pathInFolder(std::string_view folder, std::string_view name);
// The extension of a name part: from its last '.' on, the dot included;
// empty when the only dot is the first character (".profile" has none).
std::string_view extensionPart(std::string_view name);

// "PRN" (case ignored), or a name matching "LPT#" or "NUL" with case ignored
// ('#' a digit or '#').
bool isDeviceName(std::string_view name);
// The name holds '*', '?' or '#'.
bool hasWildcardChars(std::string_view name);
// The device name that writes to the null device rather than the printer.
bool isNullDeviceName(std::string_view name);

// The literal form of a stored name: *:"LITERAL"PATTERN. LITERAL is taken as
// it stands, byte for byte (it may hold quotes, backslashes, wild cards and
// blanks); PATTERN, empty for a file, is the name pattern of a directory
// LITERAL names.
std::string literalSettingText(std::string_view literal, std::string_view pattern);
// Reads a text in that form into its parts; false for any other text.
bool readLiteralSetting(std::string_view text, std::string& literal, std::string& pattern);
// The name a stored setting stands for: a literal form's LITERAL and
// PATTERN joined, any other text as it is.
std::string settingPath(std::string_view setting);

// The text as a screen or a report shows it: control bytes as '?'.
std::string shownText(std::string_view text);
