/*
 * Prints the two banner lines, which the caller must have reserved with needLines().
 */
#include "printing/ReportBanner.h"

#include "printing/Report.h"
#include "printing/ReportTime.h"

void writeReportBanner(Report& target) {
    target.putString(reportBannerLine);
    char now[64];
    formatReportTime(now, sizeof now);
    target.printf("%s\n", now);
}
