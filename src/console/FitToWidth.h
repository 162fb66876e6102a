#pragma once
// Showing a long text in a narrow field so that one position stays in view.

#include <cstdint>

// Copies text into destination so that at most width cells are shown and the
// character at position stays in view; a cut end is marked with 174 (left)
// or 175 (right). destination must hold the whole text and its NUL. Returns
// the index in text of the first character shown, so position appears at
// cell position - offset.
int32_t fitToWidth(char* destination, const char* text, int32_t position, int32_t width);
