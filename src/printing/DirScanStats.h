#pragma once
// The directory-scan statistics report: one line per compared pair with
// its six counters, then the totals. It stays open across the comparisons
// of a scan; the main loop writes it between comparisons, on the window
// thread.

#include <cstdint>

namespace reports {

// Files listed in the open report; 0 when none is open.
extern int32_t dirStatsCount;
// Running sums of words deleted, matched, inserted and lines deleted,
// matched, inserted over the listed files.
extern int64_t dirStatsTotals[6];

// final 0: the line of the pair just compared (the report's header first
// when none is open); final 1: the totals, and the report ends.
void printDirScanStats(int32_t final);

}  // namespace reports
