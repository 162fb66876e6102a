/*
 * Tells a posted jobFinishedKey from a typed Ctrl+F by checking the current event's posted flag
 * and Ctrl state.
 */
#include "console/KeyRouter.h"

#include "platform/core/IEvent.h"

bool isPostedJobFinished() {
    const IEvent* event = currentEvent();
    if (event == nullptr || event->eventId() != WM_CHAR || !event->isPosted())
        return false;
    const IKeyboardEvent key(*event);
    return key.isCharacter() && !key.isCtrlDown() && static_cast<uint8_t>(key.character()) == jobFinishedKey;
}
