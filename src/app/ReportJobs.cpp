#include "app/ReportJobs.h"

#include "app/WorkerJobs.h"
#include "printing/ListingReports.h"
#include "printing/SettingsReport.h"

namespace reports {

namespace {

// The side byte the one-column job reads; set before the job starts and not
// touched while it runs.
uint8_t printSide = 0;

}  // namespace

void runSettingsReport() {
    runJob(std::function<void()>(printSettingsReport));
}

void runThreeColumnPrint() {
    runJob(std::function<void()>(printThreeColumnReport));
}

void runOneColumnPrint(int32_t side) {
    printSide = side != 0 ? 1 : 0;
    runJob(std::function<void()>([] { printOneColumnReport(&printSide); }));
}

}  // namespace reports
