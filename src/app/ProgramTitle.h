#pragma once
// The title line of the prompt screen: the program's name, its version and
// the date of the build, at most 80 characters.

inline constexpr const char* programVersion = "0.1.0";

const char* programTitleLine();
