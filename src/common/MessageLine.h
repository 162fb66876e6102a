#pragma once
// The pending error or status text. Any subsystem leaves a text here; the
// next prompt shows it in its error box, the results display on its bottom
// row, and showing it empties it. Written only through the two bounded
// functions below, so no text can run past the buffer.

#include <cstddef>

inline constexpr std::size_t messageLineSize = 512;
extern char messageLine[messageLineSize];

// Replaces the text, formatted as snprintf formats; a longer text is cut.
void setMessageLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends to the text, formatted as snprintf formats; what does not fit is cut.
void appendMessageLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Empties the text.
void clearMessageLine();
