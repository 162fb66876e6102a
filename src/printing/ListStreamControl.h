#pragma once
// Opening and closing the Print To stream (listStream) around report jobs.

namespace reports {

// When listStream is not open, opens the Print To target (listSpec, as the
// prompt resolved it) for writing. A failure leaves it closed; the report
// jobs then write nothing.
void openListStream();

// Closes listStream, unless Print To names a plain file or a directory scan
// runs: a plain file then collects every report of the run, and a scan's
// reports all go to one stream.
void closeListStream();

}  // namespace reports
