#pragma once
// How the run ends, and the one way every subsystem says that something it
// was asked to do failed. A failure in a batch run ("/esc=") goes to standard
// error, because an error box would end unattended answering and wait for a
// key; interactively it becomes the pending message. Either way the run
// remembers it and ends with exitTrouble.

#include <cstdint>

// The program's exit statuses.
inline constexpr int exitNormal = 0;
// A refused command line or parameter file, an interactive start with no
// display, a batch run that did not compare what its command line named, a
// report, spool or save that failed in a batch run.
inline constexpr int exitTrouble = 2;
// The headless back end's input script ran out while the program waited.
inline constexpr int exitScriptUsedUp = 3;

// Marks the run as having met trouble: it ends with exitTrouble.
void noteRunTrouble();

// exitTrouble once noteRunTrouble was called, else exitNormal.
int runExitStatus();

// Forgets earlier trouble (for tests that run several cycles in one process).
void resetRunStatus();

// Writes "marblisk: <text>" and a line end to standard error and marks the
// run as troubled. For what only a batch run needs to say.
void sayTrouble(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Says a failure: in batch mode as sayTrouble does (leading and trailing
// blanks of the text dropped); otherwise the text replaces the pending
// message and the run is marked as troubled only when it is a batch run.
void reportFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));
