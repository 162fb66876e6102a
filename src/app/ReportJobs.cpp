#include "app/ReportJobs.h"

#include "app/ComparisonCycle.h"
#include "app/ListTarget.h"
#include "app/WorkerJobs.h"
#include "common/RunStatus.h"
#include "files/PrintStream.h"
#include "printing/ListingReports.h"
#include "printing/PrinterType.h"
#include "printing/SettingsReport.h"

namespace reports {

namespace {

// The side byte the one-column job reads; set before the job starts and not
// touched while it runs.
uint8_t printSide = 0;

// Runs a report body as a worker job, then checks what it wrote. A report
// with no Print To stream to write to (its open failed) is not run: it
// would print nothing and seem to succeed. A queued printer prints through
// its own page image and needs no stream.
void runReport(std::function<void()> body) {
    if (!listStream.isOpen() && currentPrinterType() != printerQueued) {
        reportFailure("Can't open list file: %s", listFilePath);
        return;
    }
    runJob(std::move(body));
    checkListTarget();
}

}  // namespace

void runSettingsReport() {
    runReport(printSettingsReport);
}

void runThreeColumnPrint() {
    runReport(printThreeColumnReport);
}

void runOneColumnPrint(int32_t side) {
    printSide = side != 0 ? 1 : 0;
    runReport([] { printOneColumnReport(&printSide); });
}

}  // namespace reports
