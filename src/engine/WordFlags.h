#pragma once
// The flags of a word, kept in each word record and in each side's window of
// the matcher.

#include <cstdint>

enum WordFlags : uint8_t {
    wordMatched = 0x01,
    wordLineStart = 0x02,
    wordLineEnd = 0x04,
    wordHidden = 0x08,
    wordReplaced = 0x10,
    wordMasked = 0x20,
};
