#pragma once
// The tab stop panel: tab expansion, the tab stops, the excluded column
// pairs and whether equal members of a directory scan are skipped.

#include <cstdint>

int32_t editTabStopSetup();
