#pragma once
// The folder one run works in: the files its screen needs (a small and a
// large pair of sources, a pattern's files, two folders to scan), a
// parameter file whose options the seed chooses, a stand-in for the print
// spooler, and the command line and environment of the program. Everything
// the program may write lands in the folder, which goes when the run ends.

#include "ScriptGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

struct RunFolder {
    std::string path;
    std::vector<std::string> arguments;    // after the program's name
    std::vector<std::string> environment;  // NAME=VALUE, the whole environment
    std::string scriptPath;
};

// Makes the folder under base for the screen and seed; false when it cannot.
bool makeRunFolder(const std::string& base, Screen screen, uint64_t seed, RunFolder& folder);

// Removes the folder and everything in it.
void removeRunFolder(const RunFolder& folder);

// Writes the script lines into the folder's script file.
bool writeScript(const RunFolder& folder, const std::vector<std::string>& lines);
