#pragma once
// Small text routines of the comparison: translation, number normalisation
// and blank handling.

#include <cstdint>

struct CharacterTables;

// Maps every byte of a NUL-terminated text through table, in place; then, if
// the text is not empty and its last byte is not a blank, appends a blank.
// The buffer must have room for one more byte. Returns text.
char* translateText(char* text, const unsigned char* table);

// The same over the bytes of input up to its first NUL or its first length
// bytes, whichever ends first, written to output (which may be input itself
// and must have room for length + 2 bytes): every byte mapped through table,
// a blank appended when the text is not empty and does not end in one, and a
// NUL. Returns the length of the output.
int32_t translateInto(char* output, const char* input, int32_t length, const unsigned char* table);
// The same through the translateTable of tables; quicker where its form is
// one of the usual two.
int32_t translateInto(char* output, const char* input, int32_t length, const CharacterTables& tables);

// Normalises a run of number characters in place: digits, signs, exponent
// marks ('D'/'d' become 'E'/'e') and the decimal mark ('.' when decimalPoint
// is 1, ',' when 0) are kept, '(' becomes '-', ')' and every other character
// is dropped, and the freed end of the run is filled with blanks. Returns 1
// when the run is a valid number, else 0.
int32_t normalizeNumber(char* run, int32_t length, int32_t decimalPoint);

// Removes every blank (0x20) from a NUL-terminated text in place; returns it.
char* removeBlanks(char* text);

// The first character of text that is not a blank, or null when only blanks
// (or nothing) remain.
const char* skipBlanks(const char* text);
