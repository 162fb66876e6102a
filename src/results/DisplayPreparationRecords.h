#pragma once
// The records that display preparation builds: a source line with its
// changed marks, the separator of a collapsed run of unchanged lines, and
// the message of the end row.

#include "results/LineRecord.h"

#include <cstdint>

class TextReader;

// record becomes a message record: no line number, every cell blank, then
// the characters of text from cell 0, at most rowCells of them.
void buildMessageRecord(LineRecord& record, const char* text);

// record becomes the separator record: '>' in the number cells, the break
// character in every further cell, no changed marks.
void buildSeparatorRecord(LineRecord& record);

// Builds record of cells cells from the reader's next line and its word
// codes; code is the line's line-code letter. Returns 0, or the reader's
// end-of-file result (-1), in which case record is left as it was.
int32_t formatDisplayLine(LineRecord& record, TextReader& reader, char code, int32_t cells);

// Consumes the reader's next line and its word codes without building a
// record or computing syndromes. Returns 0, or -1 at the end of the file.
int32_t skipDisplayLine(TextReader& reader);
