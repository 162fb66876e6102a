#pragma once
// The results display step of the comparison cycle.

namespace results {

// Runs the display that display preparation left in resultsScreen, then
// deletes it. Does nothing when there is none.
void showResults();

}  // namespace results
