/*
 * Runs a job body on its own thread while the window thread sits in a message loop, and joins once
 * that loop returns. Both runJob overloads share one template. The outlet's two events travel back
 * as key characters posted to theScreen.
 */
#include "app/WorkerJobs.h"

#include "app/JobWaitHandler.h"
#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "platform/IKeyboardEvent.h"
#include "platform/IThread.h"
#include "platform/WindowLookup.h"

void waitForJob(JobWaitHandler& handler) {
    handler.attachTo(clientOf(theScreen));
    runMessageLoop();
}

namespace {
template <class Body>
void runOnWorker(Body body) {
    IThread thread;
    thread.setStackSize(jobStackSize);
    thread.start(std::move(body));
    waitForJob(*jobWaitHandler);
    // The job posted its end as its last action, so this join is short.
    thread.join();
}
}  // namespace

void runJob(std::shared_ptr<IThreadFn> body) {
    runOnWorker(std::move(body));
}

void runJob(std::function<void()> body) {
    runOnWorker(std::move(body));
}

namespace {
// The cast keeps the low eight bits, so a key passed here must lie in 0 to 255.
void postToScreen(int32_t character) {
    if (theScreen != nullptr)
        theScreen->postEvent(PostedKeyEvent::forCharacter(theScreen, static_cast<uint8_t>(character)));
}
}  // namespace

void ScreenJobOutlet::jobFinished() {
    postToScreen(jobFinishedKey);
}

void ScreenJobOutlet::progressTick() {
    postToScreen(progressTickKey);
}
