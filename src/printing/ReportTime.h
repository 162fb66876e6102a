#pragma once
// The date and time that the reports print.

#include <ctime>

// When not 0, the time every report prints in place of the clock's (for
// reproducible output).
extern std::time_t reportTimeOverride;

// The local date and time of now (or of the override) in the 24-character
// form "Wed Jun 30 21:49:08 1993", without a line end; buffer holds at
// least 26 bytes.
void formatReportTime(char* buffer, std::size_t size);
