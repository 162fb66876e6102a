#pragma once
// The merged save: writes the displayed file to the Print To target with the
// lines of every taken bounce unit (Bounce.h) taken from the other file. It
// reads both source files and the alignment stream once more and walks the
// display's rows with a cursor of its own: each letter of the stream lies on
// the row that display preparation made of it (a separator row covers the
// letters of its collapsed run), so every line gets its own row's answer.
//
// Result, row by row, with D the displayed file and O the other file:
//   paired row    D's line, or O's line when taken
//   only in D     D's line, or nothing when taken
//   only in O     nothing, or O's line when taken
// Lines that no row shows (collapsed runs, lines after a display cut short)
// are written as not taken, unless a line that goes on from a shown row
// joins them to that row's unit. With Prefix Bounced Lines YES a line taken
// from the other file is preceded by "<->" (once, at its start, when a long
// line was read in pieces).
//
// The bytes are written as they were read (CR LF and NULs kept). A last line
// without its line end that is followed by more output gets a line end
// first: the line end of the line before it in the same file (LF when there
// is none).

#include "files/FileSpec.h"
#include "results/Bounce.h"

#include <cstdint>

class ResultsScreen;

// The body of the merged save, without the end-of-job post: resets oldReader
// and newReader for the display pass (rewinding both sources), rewinds the
// work files and writes the merged text to target (MergedSaveOutput).
// Returns true when the target holds the merged text whole; otherwise the
// failure was said (reportFailure: no target, a target that cannot be
// replaced safely, a source that cannot be read or ended early, a failed
// write) and the target is as it was.
bool writeMergedFile(BounceRows& rows, uint8_t displayedSide, const FileSpec& target);

// The merged save as a job: writeMergedFile of the rows to the Print To
// target (listSpec). A save that succeeded clears bouncedUnsaved, one that
// failed leaves it set so the warning on leaving still comes. Its last act
// tells the job outlet that the job has ended.
void saveMergedRows(BounceRows& rows, uint8_t displayedSide, int32_t& bouncedUnsaved);

// The job body of the results display's merged save, started by
// runMergedSave: saveMergedRows over the screen's rows.
void saveMergedFile(ResultsScreen& screen);
