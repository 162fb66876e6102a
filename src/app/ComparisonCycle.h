#pragma once
// The comparison cycle: the memory plan, the prompt screen with its seven
// prompts, opening the two files and the Print To target, the comparison as
// a worker job, then printing or the results display, and again, until
// Escape at the Old File prompt.

#include <cstdint>

#include "common/PathSize.h"

// The work buffers of the three file prompts; after the prompts they hold
// the resolved paths that were opened.
extern char oldFilePath[specSize];
extern char newFilePath[specSize];
extern char listFilePath[specSize];
// The work buffer of the other four prompts.
extern char promptBuffer[256];
// The identity of the Print To name when it was last resolved.
extern int32_t listIdentity;
// The two paths cut to 60 columns for the results display.
extern char oldDisplayName[specSize];
extern char newDisplayName[specSize];

// Runs cycles until the Old File prompt returns ABORT.
void runComparisonCycles();
