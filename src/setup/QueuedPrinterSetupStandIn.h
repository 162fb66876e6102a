#pragma once
// Stand-in for the queued printer setup, which is not part of the program
// yet: it notes the skipped step on standard error and returns 0, so the
// printer setup ends with the QUEUED type kept.

#include <cstdint>

int32_t queuedPrinterSetupStandIn();
