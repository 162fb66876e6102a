/*
 * Hands out one process-wide recursive mutex, constructed on the first call.
 */
#include "platform/core/DrawingLock.h"

std::recursive_mutex& drawingMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
