#pragma once
// The few process-wide values that several subsystems read or write. They
// live here, below every subsystem, so that none has to include another to
// reach them.

#include <atomic>
#include <cstdint>

#include "common/EscapeKey.h"

// 1 when "/esc=" was on the command line: every prompt answers itself with
// Escape. The first error box clears it.
extern int32_t batchMode;

// The command line as the main routine received it. argumentCount is set to 1
// once the positional names have been used (or refused), so later cycles
// prompt again.
extern int32_t argumentCount;
extern char** argumentVector;

// Directory scan state: scanRequested asks the next file selection to start a
// scan, scanActive is set while one runs.
extern int32_t scanActive;
extern int32_t scanRequested;

// The running job's abort value: the job wait stores escapeKey on Escape,
// the matcher polls it. Written on the window thread, read on the worker.
extern std::atomic<int32_t> abortKey;
