#pragma once
// The Default values of the settings block.

// Writes every default value into `settings`: texts and codes with their NUL
// (the bytes behind it stay), entry 0 of the keyword, replacement and token
// arrays, saveTime 0 and, last, the check value 0. The compiled keyword
// tables, the other array entries, the tab stop and exclude column arrays,
// the two display positions, the job properties, the font sizes and the
// padding bytes are left as they are.
void resetSettingsToDefaults();
