/*
 * Turns the keys of a job's wait into either an abort request or the end of the nested message
 * loop.
 */
#include "app/JobWaitHandler.h"

#include "platform/IThread.h"
#include "platform/IWindow.h"

JobWaitHandler* jobWaitHandler = nullptr;

// The member is a reference bound to the global of the same name, so both reach one value.
JobWaitHandler::JobWaitHandler() : KeyRouter(this, &JobWaitHandler::onKey), abortKey(::abortKey) {
    abortKey = 0;
}

void JobWaitHandler::attachTo(IWindow* window) {
    attachedWindow_ = window;
    handleEventsFor(window);
}

void JobWaitHandler::onKey(int32_t code) {
    if (code == KeyCode::ESC) {
        abortKey = escapeKey;
        return;
    }
    if (code == jobFinishedKey && isPostedJobFinished()) {
        // An Escape pressed during this job must not carry over into the next one.
        abortKey = 0;
        if (attachedWindow_ != nullptr)
            stopHandlingEventsFor(attachedWindow_);
        attachedWindow_ = nullptr;
        IThread::current().stopProcessingMsgs();
    }
}
