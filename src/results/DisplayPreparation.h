#pragma once
// Display preparation: turns the result of one comparison, in the work files,
// and the two source files into a new results screen, left in resultsScreen
// for the results display to run.

// The job body: sizes the display, reads both files once more in the
// display pass, builds the screen's rows and records, takes the time of the
// pass and posts the end of the job to theScreen. Runs on a worker thread.
void prepareDisplay();

namespace results {
// Runs prepareDisplay as a worker job and waits for its end.
void runDisplayPreparation();
}  // namespace results
