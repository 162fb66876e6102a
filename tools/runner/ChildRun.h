#pragma once
// One run of the program in its folder: started with an argument vector
// (never a shell) in a process group of its own, its file writes confined to
// the folder where the kernel can (Landlock), stopped when it outlives its
// time; what it wrote to standard error is kept.

#include "RunFixtures.h"

#include <sys/types.h>

#include <chrono>
#include <string>

struct RunOutcome {
    bool timedOut = false;
    int exitStatus = -1;  // when it exited
    int signal = 0;       // when a signal ended it
    std::string err;      // standard error, cut to its first 256 KB
};

// A run under way.
class ChildRun {
public:
    // Starts program in the folder; false when it could not be started.
    bool start(const std::string& program, const RunFolder& folder, double timeoutSeconds);
    // True once the run has ended (and then outcome() holds its end); a run
    // past its time is killed with its whole group.
    bool poll();
    // Ends the run at once with its whole group (the runner is stopping).
    void stop();
    const RunOutcome& outcome() const { return outcome_; }

private:
    pid_t pid_ = -1;
    std::string errPath_;
    std::chrono::steady_clock::time_point deadline_;
    RunOutcome outcome_;
    void finish(int status);
};

// Runs to the end (polling), for the minimiser and replays.
RunOutcome runToEnd(const std::string& program, const RunFolder& folder, double timeoutSeconds);

// Whether file writes outside the run folder are refused to the program
// (the kernel has Landlock); said once by the runner.
bool writesAreConfined();

// What went wrong in a run, or "" when nothing did: a sanitizer's report
// ("AddressSanitizer: heap-use-after-free ..."), "crash: signal N",
// "hang: no end within S seconds", "exit status N", or a script the
// program refused (a fault of the runner itself).
std::string faultOf(const RunOutcome& outcome);
