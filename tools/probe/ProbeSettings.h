#pragma once
// The settings of a probe run: the block of a parameter file, read only, or
// the defaults; then the values the prompt screen would derive from it.

// Loads the block of path (never created or written); a missing, short,
// damaged or unsound file gives the defaults, as does a null path. Returns
// false when path names a file that cannot be read at all.
bool loadProbeSettings(const char* path);

// Derives the comparison type index, textFormat and contextLines from the
// texts of the block.
void deriveProbeValues();
