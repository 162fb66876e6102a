#pragma once
// The merged save: writes the displayed file to the Print To target with the
// line of every bounced row taken from the other file. It reads both source
// files and the alignment stream once more and asks the bounce walk for
// every line, in the order of the alignment stream.
//
// Result, row by row, with D the displayed file and O the other file:
//   paired row    D's line, or O's line when bounced
//   only in D     D's line, or nothing when bounced
//   only in O     nothing, or O's line when bounced
// Lines that no row shows (collapsed runs, lines after a display cut short)
// are written as not bounced. With Prefix Bounced Lines YES a line taken
// from the other file is preceded by "<->" (once, at the start of its output
// line, when a long line was read in pieces).

#include "results/Bounce.h"

#include <cstdint>

class IWindow;
class ResultsScreen;

// The body of the merged save, without the end-of-job post: resets oldReader
// and newReader for the display pass (rewinding both sources), rewinds the
// work files, walks the alignment stream with topRow as the walk's cursor
// and puts topRow back at the end. The text goes to listStream's target
// through MergedSaveOutput; targetPath names that target when it is a plain
// file. listStream is closed afterwards, also after a failure. Returns true
// when the target holds the merged text whole; otherwise messageLine says
// why (no target, a source that cannot be read or ended early, a failed
// write) and the save counts as not done.
bool writeMergedFile(BounceRows& rows, uint32_t& topRow, uint8_t displayedSide, const char* targetPath);

// The path of the Print To target when it is a plain file (listSpec's).
const char* mergedSaveTargetPath();

// Posts the end of the job to the window (jobFinishedKey).
void postMergedSaveFinished(IWindow* window);

// The job body over a results screen: the merged save with the screen's
// rows (rowCount is displayRowCount), topRow and displayedSide; a save that
// succeeded clears bouncedUnsaved, one that failed leaves it set so the
// warning on leaving still comes. Its last act posts the job's end to the
// screen's window.
// The job body of the results display's merged save: saveMergedFileOf on
// the screen with displayRowCount rows; started by runMergedSave.
void saveMergedFile(ResultsScreen& screen);

template <class Screen>
void saveMergedFileOf(Screen& screen, uint32_t rowCount) {
    ScreenBounceRows<Screen> rows(screen, rowCount);
    if (writeMergedFile(rows, screen.topRow, screen.displayedSide, mergedSaveTargetPath()))
        screen.bouncedUnsaved = 0;
    postMergedSaveFinished(screen.screen);
}
