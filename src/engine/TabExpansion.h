#pragma once
// Tab stops and the expansion of tabs and backspaces in one line.

#include <cstdint>

struct TabStopSettings {
    const int32_t* stops = nullptr;  // 1-based columns, strictly increasing
    int32_t stopCount = 0;           // 0..10
    int32_t lastTabStop = 1;         // the last explicit stop, 1 when there is none
    int32_t tabInterval = 1;         // the EVERY interval after the last stop
};

// Copies the NUL-terminated line into output (size bytes, at most size - 1
// characters and a NUL), replacing each TAB by blanks up to the next stop and
// letting a backspace step the output back by one. Sets force to 1 when the
// line held a backspace, or was cut short after a TAB had been expanded.
// Returns the length of the output (0 when size is 0 or less).
int32_t expandTabsInto(char* output, const char* line, int32_t size, const TabStopSettings& tabs, int32_t& force);
