/*
 * Defines the program's one comparison, which frees its arrays when destroyed.
 */
#include "engine/Comparison.h"

#include "engine/ComparisonPrepare.h"

constinit Comparison theComparison;

Comparison::~Comparison() {
    freeComparisonArrays(*this);
}
