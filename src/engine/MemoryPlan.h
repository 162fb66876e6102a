#pragma once
// The memory plan of one comparison: how much the comparison may use and the
// sizes of its arrays that follow from it. The main loop assigns all of them at
// the start of every cycle; the values here are those of the standard plan, so
// code and tests that run without a cycle see consistent sizes.

#include <cstdint>

// Bytes that one comparison and its display may use.
extern int32_t memoryBudget;

// Tokens (words, or lines in the LINE type) that each side's window holds.
extern int32_t maxPositions;

// Slots in each side's rings; equal to maxPositions.
extern int32_t ringSize;

// Entries of the matcher's accepted-match list (entry 0 not counted).
extern int32_t listCapacity;

// Display records that one results display may hold.
extern int32_t maxDisplayRecords;
