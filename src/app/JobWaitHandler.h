#pragma once
// The wait for a worker job: the window thread runs a nested message loop
// with this handler's key router on the frame's client window until the job
// posts its character 6. Escape during the wait asks the job to stop.

#include "console/KeyRouter.h"
#include "common/SharedState.h"

#include <atomic>
#include <cstdint>

class IWindow;

class JobWaitHandler : public KeyRouter<JobWaitHandler> {
public:
    JobWaitHandler();

    // The key member: Escape stores escapeKey in abortKey; the job's own
    // posted jobFinishedKey ends the wait; every other key is consumed (the
    // router passes the progress tick on to the handlers behind it). A typed
    // Ctrl+F, which the router also gives as jobFinishedKey, does not end the
    // wait.
    void onKey(int32_t code);

    // Attaches the router to a window and remembers it, so onKey can detach.
    void attachTo(IWindow* window);

    // The abort value of the running job: escapeKey after Escape, 0
    // otherwise. It is the process-wide value the matcher polls, so the
    // engine needs nothing of the console to read it.
    std::atomic<int32_t>& abortKey;

private:
    IWindow* attachedWindow_ = nullptr;
};

// The one job wait handler, set by the start-up when it builds it.
extern JobWaitHandler* jobWaitHandler;
