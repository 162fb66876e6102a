#pragma once
// The source files of a print job started from the results display: opened
// again and checked to be the files that were compared.

#include <cstdint>

// Opens both source files again (oldSourceStream, newSourceStream) with
// full 4096-byte buffers and checks that neither file, unless it is a
// device, was modified since the comparison started. Returns 0 with both
// open, else 1 with both closed and messageLine telling why.
int32_t openSourcesForPrint();

// Closes both source streams.
void closeSourcesForPrint();
