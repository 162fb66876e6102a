#pragma once
// The comparison as a worker job: runComparison on a thread of its own while
// the window thread waits; Escape during the wait stops it.

void runComparisonJob();
