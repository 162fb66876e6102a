#pragma once
// Shrinks a failing script to a few lines that still fail the same way:
// chunks of lines are taken out while the fault stays (delta debugging),
// within a bounded number of runs.

#include "RunFixtures.h"

#include <string>
#include <vector>

struct MinimiseLimits {
    int runs = 200;          // at most this many runs of the program
    double timeoutSeconds;   // the time of each run
};

// The smallest script found that gives the fault again in a fresh folder of
// the same screen and seed; the script itself when none does.
std::vector<std::string> minimiseScript(const std::string& program, const std::string& base, Screen screen,
                                        uint64_t seed, const std::vector<std::string>& lines,
                                        const std::string& fault, const MinimiseLimits& limits);
