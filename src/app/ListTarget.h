#pragma once
// The Print To target across cycles: listStream (files/PrintStream.h) and
// the path text it was opened with. Every close goes through the stream's
// one close function, so a printer's spool is handed on, and every failure
// of the stream is said: in a batch run on standard error, with the run
// ending in exitTrouble; otherwise as the pending message, which the next
// prompt or the results display's bottom row shows.

#include <string>

// The path text of the open target; empty while none is open.
extern std::string listTargetPath;

// Closes the target, whatever it is, and says a failure of its last bytes.
void closeListTarget();

// At every Old File step and after each print job of the results display:
// closes a device target; a plain-file target, and any target while a
// directory scan runs, stays open so that successive reports go into it,
// and is checked instead. Says a failure.
void closeListStream();

// At the end of the run: closes the target. A failure is said as by
// closeListTarget in a batch run; an interactive run has no screen left to
// show it, so it goes to standard error (the exit status stays normal).
void finishListTarget();

// After a report: says a failure of what it wrote, or the refusal to empty
// a file that this run's merged save wrote.
void checkListTarget();
