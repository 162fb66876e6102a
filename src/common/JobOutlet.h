#pragma once
// The one way by which a worker job tells the program how it goes. A job
// body (a comparison, the display preparation, a report, a merged save)
// runs on a thread of its own while the window thread waits for it; the
// program connects an outlet that passes the events to that wait, and a
// tool or a test connects its own, or none (then every event is dropped).
//
// Calls come from the job's thread.

class JobOutlet {
public:
    virtual ~JobOutlet() = default;

    // The job has ended, also when it was aborted or failed: the last action
    // of every job body, made exactly once.
    virtual void jobFinished() = 0;

    // A queued print job has handed over one more page.
    virtual void progressTick() = 0;
};

// Connects outlet to the jobs; null connects nothing.
void setJobOutlet(JobOutlet* outlet);

// The connected outlet, or one that drops everything when none is.
JobOutlet& jobOutlet();
