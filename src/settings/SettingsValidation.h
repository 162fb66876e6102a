#pragma once
// The soundness check of a block loaded from a parameter file whose check
// value matched. It covers the fields the defaults set (a failing block gets
// the defaults); fields the defaults leave as they are are checked by their
// readers.

struct SettingsBlock;

// False when a text field has no NUL within its width, a count, choice index
// or code length is out of range, a keyword or replacement entry lies outside
// its pool, tabInterval or linesPerPage is below 1, or pitchValue or
// pointSize is not within 5..30.
bool settingsBlockIsSound(const SettingsBlock& block);
