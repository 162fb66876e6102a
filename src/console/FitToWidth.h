#pragma once
// Showing a long text in a narrow field so that one position stays in view.

#include <cstddef>
#include <cstdint>
#include <string>

// Copies text into destination so that at most width cells are shown and the
// character at position stays in view; a cut end is marked with 174 (left)
// or 175 (right). destination must hold the whole text and its NUL. Returns
// the index in text of the first character shown, so position appears at
// cell position - offset.
int32_t fitToWidth(char* destination, const char* text, int32_t position, int32_t width);

// text cut in its middle to at most width characters (never fewer than
// shortestMiddleCut): its start and its end stay, joined by "...", so a path
// keeps its top folders and its file name. Text that fits is returned whole.
inline constexpr std::size_t shortestMiddleCut = 8;
std::string shortenInMiddle(const std::string& text, std::size_t width);
