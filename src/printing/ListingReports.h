#pragma once
// The listings of a comparison and their statistics block. The listings
// read the source files (oldReader, newReader) and the work files again and
// print through report; they are worker job bodies and end by posting the
// end of the job.
//
// Three-column layout: the print width is split into three columns of
// (width - 2) / 3 with a blank between them. Matching lines stand in the
// centre column, changed and old-only lines in the left, changed and
// new-only lines in the right. One-column layout: the lines of one file
// across the whole width. In both, a run of matching lines that the
// comparison suppressed is left out and shown by one region marker line.
// Escape (abortKey) stops the body: "*** Printing stopped by operator ***"
// ends it, and the statistics and the job end follow, so a stopped report
// is whole. A listing of an aborted comparison ends its body with the line
// "***   Aborted by Operator   ***" where the comparison stopped.

#include <cstdint>

// Starts a listing job and writes its header: kind 0 lists the old file, 1
// the new file, 2 both (the listed file's name is marked with '*').
void printListingHeader(int32_t kind);

// The three statistics lines of the last comparison.
void printComparisonStats();

// The job bodies of the three-column and the one-column listing (side 0
// old, 1 new).
void printThreeColumnReport();
void printOneColumnReport(const uint8_t* side);

// True when the last listing stopped at Escape before its end.
bool listingWasStopped();
