/*
 * Formats the time the reports print, from the override when set, else the clock.
 */
#include "printing/ReportTime.h"

#include <cstdio>

std::time_t reportTimeOverride = 0;

void formatReportTime(char* buffer, std::size_t size) {
    const std::time_t now = reportTimeOverride != 0 ? reportTimeOverride : std::time(nullptr);
    std::tm local{};
    // strftime() gives 0 when the text does not fit and leaves the buffer undefined, so it is
    // emptied.
    if (localtime_r(&now, &local) == nullptr || std::strftime(buffer, size, "%a %b %e %H:%M:%S %Y", &local) == 0) {
        if (size > 0)
            buffer[0] = 0;
    }
}
