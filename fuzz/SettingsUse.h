#pragma once
// What the parameter-file targets share: the program's own loader run on
// bytes as the parameter file named by "/prm=", the check that what it
// leaves in the settings is sound, and the comparison code that sizes and
// indexes by the settings (keyword compilation, the text reader over a
// sample with tabs, backspaces and long lines), so that a value the check
// lets through and that code cannot take shows as a sanitizer report. (The
// frame geometry paints pixels, too slow for a fuzz target; its tests run
// it at the limits the check allows.)

#include <cstddef>
#include <cstdint>

// The desktop the settings are loaded for.
inline constexpr int32_t fuzzDesktopWidth = 1024;
inline constexpr int32_t fuzzDesktopHeight = 768;

// The settings as a first run saves them: the defaults after the desktop
// check.
void startFromFirstRun();

// Writes the bytes to this process's scratch parameter file and loads the
// settings from it as the start-up does. False when the loader refused the
// file (the program would end there); stops the process when the settings
// it loaded are not sound.
bool loadParameterBytes(const uint8_t* data, std::size_t size);

// Runs the settings through the code that uses them.
void useSettings();
