#pragma once
// The keyword processing setup: switches keyword processing on or off and
// edits the keyword entries one at a time (keywords, type, action,
// wildcards, position and, for REPLACE, the replacement), storing each into
// the packed pools of the settings and compiling the keyword table again.

#include <cstdint>

// Runs the panel; END keeps the stored entries, Escape at Command or Enable
// undoes every change of the panel.
int32_t editKeywordSetup();
