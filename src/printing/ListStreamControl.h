#pragma once
// Opening and closing the Print To stream (listStream) around report jobs.

#include <cstdint>

namespace reports {

// When listStream is not open, opens the Print To target (listSpec, as the
// prompt resolved it) for writing. A failure leaves it closed; the report
// jobs then say so and write nothing.
void openListStream();

// Closes listStream, unless Print To names a plain file or a directory scan
// runs: a plain file then collects every report of the run, and a scan's
// reports all go to one stream; a stream kept open is checked instead.
// Returns 1 when everything written reached the target, else 0 with the
// reason in messageLine (PrintStream::close and PrintStream::check).
int32_t closeListStream();

}  // namespace reports
