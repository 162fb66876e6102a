#pragma once
// The report jobs: each runs its report body as a worker job and waits for
// its end, then checks the Print To stream and says a failed write (or a
// report refused because it would empty this run's merged file). The
// reports read the compared paths that start-up points at the prompt
// buffers.

#include <cstdint>

namespace reports {

// The settings summary.
void runSettingsReport();
// The three-column listing of the last comparison.
void runThreeColumnPrint();
// The one-column listing of one file: side 0 old, 1 new.
void runOneColumnPrint(int32_t side);

}  // namespace reports
