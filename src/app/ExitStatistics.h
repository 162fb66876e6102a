#pragma once
// What the program writes when it ends: an empty line and the three
// statistics lines of the last comparison (zeros before the first).

#include <cstdio>

void writeExitStatistics(std::FILE* stream);

// The end of the run: the statistics to standard output, which is then
// closed, and the work files closed (they are already unlinked, so nothing
// of them remains).
void finishRun();
