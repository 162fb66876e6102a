/*
 * Prints a skip notice, flushes it and returns 0.
 */
#include "setup/QueuedPrinterSetupStandIn.h"

#include <cstdio>

int32_t queuedPrinterSetupStandIn() {
    std::fprintf(stderr, "marblisk: skipped: queued printer setup\n");
    std::fflush(stderr);
    return 0;
}
