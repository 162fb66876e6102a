#pragma once
// Sizing of one results display before it is built: the record shape from
// the longest line, the capacity from the memory budget, the count of rows
// and records, and the decision to page the line store through a spill file
// when the count does not fit into memory.

// Counts the display rows and records that the work files give into
// displayRowCount and recordCount, as upper bounds for what the rows then
// built need. Returns true when the count stopped at the capacity
// (maxDisplayRecords). Rewinds the alignment and line-code streams first and
// leaves them part read.
bool countDisplayRows();

// Sets rowCells, recordSize, maxDisplayRecords, displayRowCount and
// recordCount, and storePaged, spillFileUsed, spillSpaceBytes and
// storeWindowRecords when the store must be paged. Reads longestLine, so it
// runs before the readers are reset for the display pass.
void planDisplayStore();
