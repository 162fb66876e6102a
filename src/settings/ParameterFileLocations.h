#pragma once
// Where the parameter file is looked for. The search takes its directories
// from a ParameterFileLocations value, so tests can run it in directories of
// their own; the program uses systemParameterFileLocations().

#include <string>

inline constexpr const char* parameterFileName = "ksilbram.prm";

struct ParameterFileLocations {
    std::string workingDirectory;        // used only when the file already exists there
    std::string programDirectory;        // created when missing
    std::string configurationDirectory;  // last resort; created with missing directories
};

// The running program's own file (read from /proc/self/exe, not argv[0]);
// empty when it cannot be read.
std::string programPath();

// The directory part of a path ("/a/b" of "/a/b/c"; "/" of "/c"; "" of "c").
std::string directoryOf(const std::string& path);

// dir joined with the parameter file's name; empty when dir is empty.
std::string parameterFileIn(const std::string& directory);

// The working directory, the program's directory, and
// $XDG_CONFIG_HOME/marblisk (or $HOME/.config/marblisk when XDG_CONFIG_HOME is
// unset or empty). A location that cannot be found is empty.
ParameterFileLocations systemParameterFileLocations();
