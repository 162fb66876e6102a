#pragma once
// The start-up sequence of the settings: the command-line options, the
// search for the parameter file, the check of what was read, and the desktop
// check.

#include <cstdint>

#include "settings/ParameterFileLocations.h"

// Sets batchMode from "/esc=", opens the parameter file, gives the block the
// defaults unless what was read has a matching check value and is sound,
// copies the break character into activeBreakCharacter, and runs the desktop
// check with the desktop size in pels.
//
// The parameter file is the "/prm=" path, created when missing; else one
// that exists in the working directory (not through a symbolic link) or in
// the program's directory; else the one in the configuration directory,
// created with its directories when missing; else a new one in the program's
// directory. A file that is not a parameter file is never written: named by
// "/prm=" it is refused with a line on standard error naming it, the run is
// marked as troubled and false is returned; found in the search it is passed
// over.
bool loadSettings(int32_t desktopWidth, int32_t desktopHeight,
                  const ParameterFileLocations& locations);

// As above, in the system's own locations.
bool loadSettings(int32_t desktopWidth, int32_t desktopHeight);
