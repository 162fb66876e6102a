#pragma once
// The control characters of a text that is read as UTF-8 (by a terminal, an
// HTML parser, a text editor): C0, DEL, and the C1 controls U+0080..U+009F,
// whose UTF-8 form is the byte pair C2 80..C2 9F. A byte from 128 up that
// is not such a pair is no control character here: UTF-8 letters keep their
// bytes, and a lone byte is left as it is.

#include <cstddef>

// How many bytes of the control character that starts text[at] there are:
// 1 for C0 or DEL, 2 for a C1 control in UTF-8, 0 when no control character
// starts there. Reads no byte at or beyond count, nor past a NUL.
std::size_t utf8ControlLength(const char* text, std::size_t at, std::size_t count);
