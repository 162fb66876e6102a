#pragma once
// One source line of a listing: its number, then its text clipped to the
// column, with the changed words highlighted; and the region marker line.

#include <cstdint>

class TextReader;

// Reads and splits the reader's next line and writes it to report: the line
// number in 5 columns and a '.', highlighted when code is not 'M', then the
// text within width - 6 columns, the words whose word code is not 'M'
// highlighted (in WORD and PGM comparisons). One word code is read from the
// reader's code stream for every word of the line. A positive width fills
// the column with blanks; a negative one asks for no fill (last column).
// No line end is written. Returns 0, or the reader's end-of-file result
// with nothing written.
int32_t formatListingLine(TextReader& reader, char code, int32_t width);

// Reads the reader's next line and its word codes without writing anything.
// Returns 0, or the end-of-file result.
int32_t skipListingLine(TextReader& reader);

// "<<<<< >>>>>" and an empty line (escaped for HTML).
void printRegionMarker();
