#pragma once
// The two texts of the tab stop panel.
//
// Tab stops: numbers separated by blanks or commas, each the 1-based column
// of a stop, strictly increasing, 2..319; a word beginning with E followed by
// a number sets the interval after the last stop ("10 EVERY 5"). At most ten
// stops are taken; what follows the tenth is ignored.
//
// Exclude columns: numbers separated by blanks, commas or '-', taken two by
// two as 1-based inclusive (first, last) pairs, none smaller than the one
// before ("6-6 73-80"); at most five pairs.

// Parses the upper-cased text into tabStops, tabStopCount, lastTabStop and
// tabInterval and, on success, rebuilds tabStopsText. On failure leaves
// "Bad tab stop" in the message line (the values parsed so far stay) and
// returns false.
bool parseTabStops(const char* text);

// Parses the text into excludeColumns and excludeColumnCount and, on
// success, stores the rebuilt text in excludeColumnPairsText (the count is
// 0 while tabs are not expanded). On failure leaves "Bad Column Pair
// Specified." in the message line and returns false.
bool parseExcludeColumns(const char* text);

// The value of a number at the start of the text as atoi reads it (leading
// blanks, a sign, digits), limited to the range of a 32-bit value.
int leadingNumber(const char* text);
