/*
 * Turns the typed texts into numbers in settings and writes back a text rebuilt from what was
 * accepted. Both parsers split the text with tokensOf(), read numbers with leadingNumber() and
 * stop at the first bad one with a message. The count is reset at the start and grows as values
 * are stored, so a failed parse has already changed it.
 */
#include "setup/TabStopParsing.h"

#include "common/MessageLine.h"
#include "settings/SettingsBlock.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int maxColumn = 319;
constexpr int maxTabStops = 10;
constexpr int maxExcludeValues = 10;

std::vector<std::string> tokensOf(const char* text, const char* separators) {
    std::vector<std::string> tokens;
    const std::string s(text);
    std::size_t at = 0;
    for (;;) {
        // Skipping a whole run of separators means no empty words: "10, 20" gives "10" and "20",
        // and a caller may read token[0].
        at = s.find_first_not_of(separators, at);
        if (at == std::string::npos)
            break;
        std::size_t end = s.find_first_of(separators, at);
        if (end == std::string::npos)
            end = s.size();
        tokens.push_back(s.substr(at, end - at));
        at = end;
    }
    return tokens;
}

bool badTabStop() {
    setMessageLine("Bad tab stop");
    return false;
}

bool badColumnPair() {
    setMessageLine("Bad Column Pair Specified.");
    return false;
}

}  // namespace

// Text that does not start with a number gives 0, which both parsers refuse as a column.
int leadingNumber(const char* text) {
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool parseTabStops(const char* text) {
    SettingsBlock& s = settings;
    s.tabStopCount = 0;
    // Starting at 1 makes 2 the lowest stop, since each has to exceed the last.
    s.lastTabStop = 1;
    s.tabInterval = 1;
    bool intervalNext = false;
    for (const std::string& token : tokensOf(text, " ,")) {
        if (s.tabStopCount >= maxTabStops)
            break;
        if (token[0] == 'E') {
            intervalNext = true;
            continue;
        }
        const int n = leadingNumber(token.c_str());
        if (n <= 0 || n > maxColumn)
            return badTabStop();
        if (intervalNext) {
            s.tabInterval = n;
            break;
        }
        if (n <= s.lastTabStop)
            return badTabStop();
        s.tabStops[s.tabStopCount++] = n;
        s.lastTabStop = n;
    }
    std::string rebuilt;
    for (int32_t i = 0; i < s.tabStopCount; ++i)
        rebuilt += std::to_string(s.tabStops[i]) + " ";
    // "10 EVERY 5" stores stop 10 and interval 5; "10 20" becomes "10 20 EVERY 1".
    rebuilt += "EVERY " + std::to_string(s.tabInterval);
    std::snprintf(s.tabStopsText, sizeof s.tabStopsText, "%s", rebuilt.c_str());
    return true;
}

bool parseExcludeColumns(const char* text) {
    SettingsBlock& s = settings;
    s.excludeColumnCount = 0;
    std::string rebuilt;
    int previous = 0;
    for (const std::string& token : tokensOf(text, " ,-")) {
        if (s.excludeColumnCount >= maxExcludeValues)
            break;
        const int n = leadingNumber(token.c_str());
        if (n <= 0 || previous >= n)
            return badColumnPair();
        s.excludeColumns[s.excludeColumnCount++] = n - 1;
        // Keeping n - 1 lets the next number equal this one: in "6-6" the second 6 is compared
        // with 5 and passes, while "6-5" fails. Both columns are stored as 5, counted from 0.
        previous = n - 1;
        rebuilt += token;
        rebuilt += s.excludeColumnCount % 2 == 1 ? "-" : " ";
    }
    if (s.excludeColumnCount % 2 == 1)
        return badColumnPair();
    // The text keeps the numbers as typed; one that would not fit the
    // setting is refused rather than cut.
    if (rebuilt.size() >= sizeof s.excludeColumnPairsText)
        return badColumnPair();
    std::snprintf(s.excludeColumnPairsText, sizeof s.excludeColumnPairsText, "%s", rebuilt.c_str());
    // Index 0 is NO: the text is kept, but without expanded tabs no pair counts.
    if (s.expandTabStopsIndex == 0)
        s.excludeColumnCount = 0;
    return true;
}
