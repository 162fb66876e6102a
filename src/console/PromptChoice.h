#pragma once
// Choice lists and the small text helpers of the prompts.
//
// A choice list is a row of items, each ended by '@' (the last '@' may be
// missing): "LINE@WORD@PGM@". Empty items are skipped. A list with "@@"
// anywhere is a free-text list: any value is accepted, and a value equal to an
// item takes that item's spelling and index. Any other list is strict: the
// value must name exactly one item, either by equalling it or by a prefix that
// fits no other item; case is ignored throughout (ASCII folding).

#include <cstddef>
#include <cstdint>

// Trims the value (leading and trailing blanks) and checks it against the
// list. Returns the 1-based index of the item it names (the value is then
// rewritten as the list spells the item, cut to capacity - 1 characters),
// 0 for no list, for an empty value of a free-text list or for a free value,
// and -1 when it names no single item of a strict list. A refused non-empty
// value leaves "Available options are: " and the items in messageLine; an
// accepted one empties messageLine; an empty value refused by a strict list
// leaves messageLine alone.
int32_t matchChoice(char* value, std::size_t capacity, const char* choices);

template <std::size_t N>
int32_t matchChoice(char (&value)[N], const char* choices) {
    return matchChoice(value, N, choices);
}

// True when the list allows free text ("@@" in it).
bool isFreeTextList(const char* choices);

// Copies the NUL-terminated source with its NUL to the destination; the two
// may overlap in either direction.
void moveString(char* destination, const char* source);

// Copies at most capacity - 1 characters of source and a NUL (nothing when
// capacity is 0); the two may overlap.
void copyBounded(char* destination, std::size_t capacity, const char* source);

// Upper-cases the ASCII letters of the text in place.
void toUpperInPlace(char* text);

// Removes leading blanks (shifting the text left) and trailing blanks.
void trimBlanks(char* text);
