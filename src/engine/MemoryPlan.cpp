/*
 * Sets the starting sizes of a comparison; listCapacity is half of maxPositions.
 */
#include "engine/MemoryPlan.h"

int32_t memoryBudget = 16777216;
int32_t maxPositions = 65000;
int32_t ringSize = 65000;
int32_t listCapacity = 32500;
int32_t maxDisplayRecords = 200000;
