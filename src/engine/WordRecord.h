#pragma once
// One word of a split line.

#include "common/Syndrome.h"

#include <cstdint>

struct WordRecord {
    Syndrome syndrome = 0;     // 0 when the reader skips syndromes
    int32_t offset = 0;        // column of the first character in the reader's text, 0-based
    int32_t length = 0;        // characters
    int32_t keywordToken = 0;  // keyword token of a replaced head or a masked word
    uint8_t flags = 0;         // WordFlags
};
