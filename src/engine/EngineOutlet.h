#pragma once
// The one way by which the comparison engine tells the program what happens
// while it compares. The engine runs without a window and chooses no rows,
// texts or colours: the program connects an outlet that shows the events in
// its cell window, and a tool or a test connects its own, or none (then every
// event is dropped).
//
// Every call comes from the thread that runs the comparison.

#include "engine/ComparisonCounts.h"

#include <cstdint>

class EngineOutlet {
public:
    virtual ~EngineOutlet() = default;

    // A comparison starts to run.
    virtual void comparisonStarted() = 0;

    // The counts of the running comparison so far: once before each window
    // and once more before its end.
    virtual void progress(const ComparisonCounts& counts) = 0;

    // Verify Matches found a matched pair whose texts differ, at these line
    // numbers of the old and the new file; the pair counts as changed.
    virtual void verificationFixup(int32_t oldLine, int32_t newLine) = 0;

    // The comparison has ended; its work files are complete.
    virtual void comparisonEnded() = 0;
};

// Connects outlet to the engine; null connects nothing.
void setEngineOutlet(EngineOutlet* outlet);

// The connected outlet, or one that drops everything when none is.
EngineOutlet& engineOutlet();
