/*
 * Picks focus losses out of the events and passes each one on unconsumed.
 */
#include "results/FocusHandler.h"

#include "platform/core/IEvent.h"

bool FocusHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() == WM_FOCUSCHANGE && event.parameter2().number1() == 0)
        focusLost();
    return false;
}
