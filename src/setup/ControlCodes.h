#pragma once
// The text form of printer control codes. Tokens are separated by blanks
// (only the blank). A token of decimal digits only is one byte, its value
// modulo 256; any other token stands for its own characters with every '^'
// taken as ESC (0x1B). The bytes of all tokens follow one another with
// nothing between them.

#include <cstddef>
#include <cstdint>

// Builds the bytes of the typed text into codes (room for limit bytes) and
// their count into length. Returns 0 and copies the typed text into
// textField (textCapacity bytes) on success. When a token would take the
// bytes past limit: "Too many control codes" in the message line, code := 0
// (the field is asked again interactively), and the text field, the bytes
// and their count all as they were; returns 1. Tokens after the limit was
// reached exactly are ignored.
int32_t parseControlCodes(int32_t& code, int32_t& length, int32_t limit, const char* typed, char* textField,
                          std::size_t textCapacity, uint8_t* codes);
