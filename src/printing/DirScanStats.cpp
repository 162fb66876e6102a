/*
 * Builds one report out of many calls. The first call after a finished report starts a job, writes
 * the header and zeroes the sums; a call with final 0 adds the six counters of the comparison just
 * made and prints them; any other final prints the sums and ends the job. dirStatsCount carries
 * the state from call to call.
 */
#include "printing/DirScanStats.h"

#include "engine/Comparison.h"
#include "engine/ResultEmitter.h"
#include "files/FileSpec.h"
#include "files/PathText.h"
#include "printing/Report.h"
#include "printing/ReportBanner.h"
#include "settings/SettingsBlock.h"

#include <cstdio>

namespace reports {

int32_t dirStatsCount = 0;
int64_t dirStatsTotals[6] = {};

namespace {

void printCounts(const int64_t (&counts)[6], const char* name) {
    report.printf("%9ld%9ld%9ld  %9ld%9ld%9ld    ", static_cast<long>(counts[0]), static_cast<long>(counts[1]),
                  static_cast<long>(counts[2]), static_cast<long>(counts[3]), static_cast<long>(counts[4]),
                  static_cast<long>(counts[5]));
    report.putText(name, 80);
    report.putLineEnd();
}

const char* const ruleLine = "  -------  -------  -------    -------  -------  -------    ------------\n";

}  // namespace

void printDirScanStats(int32_t final) {
    // Zero means no job is open. A final call that comes first still gets its header, then a total
    // line reading "     0 Files".
    if (dirStatsCount == 0) {
        report.startJob("");
        report.needLines(7);
        writeReportBanner(report);
        report.putString("OLD Directory = ");
        report.putText(settingPath(settings.oldFileSetting).c_str(), 250);
        report.putString("\nNEW Directory = ");
        report.putText(settingPath(settings.newFileSetting).c_str(), 250);
        report.putString("\n\n");
        report.printf("  wrd del  wrd mat  wrd ins    lin del  lin mat  lin ins    File Mask\n");
        report.printf("%s", ruleLine);
        // The sums are cleared here and not at the end, so they stay readable after the report has
        // closed.
        for (int64_t& total : dirStatsTotals)
            total = 0;
    }
    if (final == 0) {
        dirStatsCount += 1;
        const int64_t counts[6] = {wordsDeleted, wordsMatched, wordsInserted, linesDeleted, linesMatched, linesInserted};
        for (int index = 0; index < 6; ++index)
            dirStatsTotals[index] += counts[index];
        report.needLines(1);
        printCounts(counts, newSpec.isPattern ? newSpec.currentKey : oldSpec.currentKey);
        return;
    }
    char files[32];
    std::snprintf(files, sizeof files, "%6d Files", dirStatsCount);
    report.needLines(3);
    report.printf("%s", ruleLine);
    printCounts(dirStatsTotals, files);
    reportNewLine();
    report.endJob();
    // Back to zero, so that the next call opens a new report.
    dirStatsCount = 0;
}

}  // namespace reports
