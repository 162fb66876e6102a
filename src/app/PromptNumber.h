#pragma once
// Reading a whole number from a prompt's text the way "%d" reads it:
// leading white space, an optional sign, then digits; whatever follows the
// digits is ignored ("12abc" is 12). Unlike "%d", a value that does not fit
// 32 bits is reported as an overflow instead of an undefined result.

#include <cstdint>

enum class NumberRead { number, none, overflow };

NumberRead readPromptNumber(const char* text, int32_t& value);
