#pragma once
// The start-up sequence of the settings: the command-line options, the
// search for the parameter file, the check of what was read, and the desktop
// check.

#include <cstdint>

#include "settings/ParameterFileLocations.h"

// Sets batchMode from "/esc=", opens the parameter file (the "/prm=" path,
// created when missing; else one that exists in the working directory; else
// one in the program's directory, created when missing; else one in the
// configuration directory, created with its directories when missing), gives
// the block the defaults unless what was read has a matching check value and
// is sound, copies the break character into activeBreakCharacter, and runs
// the desktop check with the desktop size in pels.
void loadSettings(int32_t desktopWidth, int32_t desktopHeight,
                  const ParameterFileLocations& locations);

// As above, in the system's own locations.
void loadSettings(int32_t desktopWidth, int32_t desktopHeight);
