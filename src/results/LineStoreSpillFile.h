#pragma once
// The spill file of a paged line store: a new temporary file in the
// directory of the work files, unlinked at once so that it goes away when it
// is closed or the process ends.

#include <cstdio>

// Opens a new spill file for reading and writing; null when none can be made.
FILE* openSpillFile();
