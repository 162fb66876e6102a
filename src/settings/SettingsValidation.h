#pragma once
// The soundness check of a block loaded from a parameter file whose check
// value matched: every number is held to what the program itself can store
// there, so a crafted file cannot size, index or place anything beyond what
// the program's own settings can (a failing block gets the defaults). The
// arrays the defaults leave as they are (tab stops, excluded columns,
// keyword entries) are checked as far as their counts reach; the compiled
// keyword table, the saved display positions and the job properties are
// checked by their readers.

struct SettingsBlock;

// False when a text field has no NUL within its width, a count, choice index
// or code length is out of range, a keyword or replacement entry lies outside
// its pool or names no editor choice, the tab stops or excluded columns are
// not as the tab stop panel makes them, the paper is not one of the three
// sizes, linesPerPage is not within 1..9999, pitchValue or pointSize is not
// within 5..30, a font size is not within 2..18, the split boundary would
// leave a pane narrower than 8 columns of the widest grid, a frame placement
// lies far off the saved desktop, or the break character is not a blank,
// '-' or TAB.
bool settingsBlockIsSound(const SettingsBlock& block);
