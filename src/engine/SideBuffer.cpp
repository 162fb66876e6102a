/*
 * Zero counts put the old ring contents out of reach, so nothing in the arrays needs clearing.
 */
#include "engine/SideBuffer.h"

void SideBuffer::reset() {
    pending = 0;
    start = 1;
    next = 1;
    lastSettled = 1;
    blockCount = 0;
    blockStart = 1;
    blockNext = 1;
    blockLast = 1;
    indexCount = 0;
    indexBase = 1;
    indexValid = 0;
    indexLimit = 0;
    indexPrefix = 0;
    atEnd = 0;
}
