/*
 * Makes the spill file with the work files' temporary-file function.
 */
#include "results/LineStoreSpillFile.h"

#include "engine/WorkFiles.h"

FILE* openSpillFile() { return makeTemporaryFile("spill"); }
