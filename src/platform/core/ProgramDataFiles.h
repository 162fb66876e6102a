#pragma once

#include <string>

// Looks for a data file shipped with the program (the help file, the icon):
// beside the executable, in share/marblisk of its installation prefix, in
// the source tree's folder (help/, resources/) above a build directory, or
// in /usr/local/share/marblisk or /usr/share/marblisk.
// Returns "" when there is none.
std::string findProgramDataFile(const std::string& name, const std::string& sourceFolder);
