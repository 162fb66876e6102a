#include "printing/ReportBanner.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "platform/core/IKeyboardEvent.h"
#include "printing/Report.h"
#include "printing/ReportTime.h"

void writeReportBanner(Report& target) {
    target.putString(reportBannerLine);
    char now[64];
    formatReportTime(now, sizeof now);
    target.printf("%s\n", now);
}

void postReportFinished() {
    if (theScreen != nullptr)
        theScreen->postEvent(PostedKeyEvent::forCharacter(theScreen, jobFinishedKey));
}
