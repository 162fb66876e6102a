#pragma once
// The three steps that prepare a comparison, in the order a comparison cycle
// takes them:
//   prepareCycle  at the start of a cycle, before the prompt screen: the memory
//                 plan, the comparison arrays, both sides reset;
//   prepareType   once the comparison type is known: the reader resets and the
//                 keyword compilation;
//   prepareJob    right before runComparison: counters and flags cleared, the
//                 result sink opened, sources buffered, second streams opened,
//                 the readers wired, the status of both sources taken.
// The program's cycle and the engine probe both call them; neither repeats
// their steps. The sources and the state they set up are the comparison's
// (Comparison.h).

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

// a truncated toward zero to a multiple of 100, or b when that is smaller.
int32_t roundedCap(int32_t a, int32_t b);

struct Comparison;

// Each step works on the comparison it is given; without one, on the
// program's.

// Sets the memory plan (memoryBudget, maxPositions, ringSize, listCapacity
// and the first maxDisplayRecords), allocates the comparison arrays and hands
// them to oldSide, newSide and matchList, and resets both sides. When the plan
// leaves too little memory, writes " *** Not enough memory to run *** " to
// standard output and ends the process with status 0.
void prepareCycle(Comparison& comparison);
void prepareCycle();

// True while the comparison arrays are allocated.
bool comparisonArraysAllocated(const Comparison& comparison);
bool comparisonArraysAllocated();

// Frees the comparison arrays, if any, and detaches them from the sides.
void freeComparisonArrays(Comparison& comparison);
void freeComparisonArrays();

// Resets oldReader and newReader for the comparison, compiles the keywords,
// and resets the second readers when the second pass is needed.
void prepareType(Comparison& comparison);
void prepareType();

// Prepares the job on the open sources oldSourceStream and newSourceStream,
// whose paths are oldPath and newPath (the second streams reopen the files
// the sources hold; a path serves only where that cannot be done, and only
// while it names the same file). Clears the counters and the abort, stop and
// failure flags, starts the clock, opens the comparison's result sink (the
// five work files, unless the sink was set otherwise) and wires the four
// readers.
void prepareJob(Comparison& comparison, const char* oldPath, const char* newPath);
void prepareJob(const char* oldPath, const char* newPath);
