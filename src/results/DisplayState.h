#pragma once
// The figures that display preparation sets for the results display and its
// line store. The main loop clears storePaged, spillFileUsed,
// storeWindowRecords and spillSpaceBytes before every comparison
// (clearDisplayStoreState).

#include "results/LineRecord.h"

#include <cstdint>

// Cells per LineRecord: (longestLine + 7) rounded down to an even number, at
// most 318.
extern int32_t rowCells;
// Bytes per LineRecord: 2 * rowCells + 12.
extern int32_t recordSize;
// Display rows: first the count that sizes the row arrays, later the rows
// actually filled.
extern uint32_t displayRowCount;
// LineRecords: first the count that sizes the store, later the records
// actually stored.
extern uint32_t recordCount;
// 1 when the line store holds only a window of its records in memory.
extern int32_t storePaged;
// 1 when the line store keeps its records in a spill file; set together
// with storePaged.
extern int32_t spillFileUsed;
// Free bytes in the directory of the temporary files, less 131072.
extern int32_t spillSpaceBytes;
// Records held in memory when the store is paged, else 0.
extern int32_t storeWindowRecords;

// Clears storePaged, spillFileUsed, storeWindowRecords and spillSpaceBytes.
void clearDisplayStoreState();
