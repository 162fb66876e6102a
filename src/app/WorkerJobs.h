#pragma once
// Worker jobs. Long work runs on a thread of its own while the window thread
// waits for it in a nested message loop, so the window keeps painting and
// Escape reaches the job. A job body tells the job outlet its end
// (jobOutlet().jobFinished()) exactly once, as its very last action, also
// when it was aborted or failed; it never prompts or runs a message loop of
// its own. At most one job runs
// at a time, and jobs start only from the window thread.

#include "common/JobOutlet.h"

#include <cstddef>
#include <functional>
#include <memory>

class IThreadFn;
class JobWaitHandler;

// Worker threads get at least this much stack.
inline constexpr std::size_t jobStackSize = std::size_t(1) << 20;

// Attaches the handler to theScreen's top-level client window and runs a
// nested message loop until the handler ends it.
void waitForJob(JobWaitHandler& handler);

// Runs a job body on a new thread, waits for it with jobWaitHandler, and
// joins the thread once the wait has ended.
void runJob(std::shared_ptr<IThreadFn> body);
void runJob(std::function<void()> body);

// The program's job outlet: posts a job's end (jobFinishedKey) and a queued
// print job's page (progressTickKey) to theScreen, which the wait for the
// job receives; nothing while there is no screen.
class ScreenJobOutlet final : public JobOutlet {
public:
    void jobFinished() override;
    void progressTick() override;
};
