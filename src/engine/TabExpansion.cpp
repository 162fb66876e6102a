/*
 * Expands a line in one pass, with o as the output length so far and o + 1 as the column a tab
 * starts from. One byte is held back for the NUL.
 */
#include "engine/TabExpansion.h"

#include <algorithm>
#include <cstring>

int32_t expandTabsInto(char* output, const char* line, int32_t size, const TabStopSettings& tabs, int32_t& force) {
    if (size <= 0)
        return 0;
    const int32_t limit = size - 1;
    const int32_t stopCount = std::clamp(tabs.stops ? tabs.stopCount : 0, 0, 10);
    const int32_t interval = std::max(tabs.tabInterval, 1);
    int32_t stop = 0;  // forward-only walk over the explicit stops
    int32_t o = 0;
    bool expanded = false;
    for (const char* in = line; *in; ++in) {
        if (o >= limit) {
            if (expanded)
                force = 1;
            break;
        }
        char c = *in;
        if (c == '\b') {
            force = 1;
            if (o > 0)
                --o;
            continue;
        }
        if (c != '\t') {
            output[o++] = c;
            continue;
        }
        expanded = true;
        const int32_t k = o + 1;
        while (stop < stopCount && tabs.stops[stop] <= k)
            ++stop;
        int32_t n;
        // With stops 5 and 9, a tab at column 3 gives 2 blanks and the next character lands in
        // column 5. With no stops, lastTabStop 1 and interval 8, a tab at column 4 gives 8 - 3 = 5
        // blanks, up to column 9.
        if (k >= tabs.lastTabStop || stop >= stopCount)
            n = interval - int32_t((int64_t(k) - tabs.lastTabStop) % interval);
        else
            n = tabs.stops[stop] - k;
        // A tab that fits exactly is not a cut; force then waits for a further character.
        if (n > limit - o) {
            std::memset(output + o, ' ', size_t(limit - o));
            o = limit;
            force = 1;
            break;
        }
        std::memset(output + o, ' ', size_t(n));
        o += n;
    }
    output[o] = '\0';
    return o;
}
