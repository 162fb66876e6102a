#pragma once
// Setting a text field of the settings from a text, cut to the field.

#include "console/PromptChoice.h"

#include <cstddef>

template <std::size_t N>
void setText(char (&field)[N], const char* text) {
    copyBounded(field, N, text);
}
