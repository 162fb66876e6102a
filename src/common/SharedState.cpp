/*
 * Starting values of the shared state; abortKey is atomic because two threads use it.
 */
#include "common/SharedState.h"

int32_t batchMode = 0;
int32_t argumentCount = 0;
char** argumentVector = nullptr;
int32_t scanActive = 0;
int32_t scanRequested = 0;
std::atomic<int32_t> abortKey{0};
