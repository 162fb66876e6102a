#pragma once
// The wait of ModalHandler, kept apart from its declaration.

#include "common/SharedState.h"
#include "console/CellWindow.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IThread.h"
#include "platform/core/WindowLookup.h"

template <class Owner>
void ModalHandler<Owner>::runWait() {
    theScreen->setCursorMode(CursorMode::OFF);
    keyboardPart().handleEventsFor(clientOf(theScreen));
    mousePart().handleEventsFor(clientOf(theScreen));
    // An unattended run answers every input with Escape.
    if (batchMode)
        theScreen->postEvent(PostedKeyEvent::forVirtualKey(theScreen, VK_ESC));
    runMessageLoop();
    theScreen->setCursorMode(CursorMode::UNDERLINE);
}

template <class Owner>
void ModalHandler<Owner>::endWait() {
    keyboardPart().stopHandlingEventsFor(clientOf(theScreen));
    mousePart().stopHandlingEventsFor(clientOf(theScreen));
    IThread::current().stopProcessingMsgs();
}
