#pragma once
// The records that display preparation builds in currentRecord: a source
// line with its changed marks, the separator of a collapsed run of unchanged
// lines, and the message of the end row.

#include <cstdint>

class TextReader;

// currentRecord becomes a message record: no line number, every cell blank,
// then the characters of text from cell 0, at most rowCells of them.
void buildMessageRecord(const char* text);

// currentRecord becomes the separator record: '>' in the number cells, the
// break character in every further cell, no changed marks.
void buildSeparatorRecord();

// Builds currentRecord of cells cells from the reader's next line and its
// word codes; code is the line's line-code letter. Returns 0, or the
// reader's end-of-file result (-1), in which case currentRecord is left as
// it was.
int32_t formatDisplayLine(TextReader& reader, char code, int32_t cells);

// Consumes the reader's next line and its word codes without building a
// record or computing syndromes. Returns 0, or -1 at the end of the file.
int32_t skipDisplayLine(TextReader& reader);
