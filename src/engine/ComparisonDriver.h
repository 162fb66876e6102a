#pragma once
// The comparison driver: compares two whole files from end to end. It streams
// the words of both files through the two side rings window by window, lets
// the block matcher find the anchors of each window, matches every gap
// between anchors again, has the result emitter write the settled part, and
// goes on with what is left. Memory stays fixed whatever the files' length.

#include <cstdint>
#include <cstddef>
#include <ctime>

// Processor seconds since the process started.
float processorSeconds();

struct Comparison;

// Runs one comparison prepared by prepareJob, on the calling thread. Tells
// the engine outlet that it starts and how far it has come, stops early on
// Escape (abortKey), a failed work file (stopComparison) or a failed source
// (comparisonFailed), always leaves five well-formed work files, sets
// passOneSeconds, totalSeconds (= passOneSeconds) and passTwoSeconds (0),
// and ends by telling the outlet that it has ended. Without a comparison:
// the program's.
void runComparison(Comparison& comparison);
void runComparison();

// The three statistics lines of the program's exit and of the reports, each
// ended by a line feed (the empty line before the first is not part of them).
// index 0: words and depth and passes, 1: lines, 2: times. Returns the length
// written, as snprintf does.
int formatStatisticsLine(const Comparison& comparison, int index, char* buffer, std::size_t size);
int formatStatisticsLine(int index, char* buffer, std::size_t size);
