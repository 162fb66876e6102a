#pragma once
// Wildcard matching of keyword patterns and file-name patterns.
//
// Pattern language:
//   *     any run of characters (possibly empty)
//   ?     any one character
//   #     one digit, or the character '#'
//   \c    the character c taken literally
//   \m    toggles capturing (\M as well in the case-insensitive matcher);
//         the character after it is read as an ordinary pattern character.
//         A "\m" that ends the pattern is the literal 'm'; a backslash that
//         ends the pattern is a literal backslash.
//
// Both matchers return 1 when the pattern matches the whole text, else 0.
// While matching they capture the "variable portion": every text character
// taken by a '*', or taken by '?' or '#' and differing from the pattern
// character, while capturing is on (it starts on). The result lands in the
// globals below, which every call overwrites.
//
// matchWildcardNoCase compares ASCII letters without regard to case (never
// through the locale); the captured text keeps the text's own case.

#include <cstdint>

// Room for the variable portion; the captured text is cut at
// variablePortionSize - 1 characters and always NUL-terminated.
inline constexpr int32_t variablePortionSize = 320;

// What one match captured.
struct WildcardCapture {
    // The text that the wildcards matched, NUL-terminated.
    char portion[variablePortionSize] = {};
    // Its length in characters.
    int32_t length = 0;
    // 1 when the pattern used a '*' or a text character differed from the
    // pattern character that took it.
    int32_t found = 0;
};

// The capture of the matchers without a capture of their own, under its
// names: variablePortion, variableLength and variableFound.
extern WildcardCapture sharedCapture;
inline constexpr char (&variablePortion)[variablePortionSize] = sharedCapture.portion;
inline constexpr int32_t& variableLength = sharedCapture.length;
inline constexpr int32_t& variableFound = sharedCapture.found;

int32_t matchWildcard(const char* pattern, int32_t patternLength, const char* text, int32_t textLength);
int32_t matchWildcardNoCase(const char* pattern, int32_t patternLength, const char* text,
                            int32_t textLength);
// The same match, capturing into capture (so that readers on threads of
// their own each keep theirs).
int32_t matchWildcard(const char* pattern, int32_t patternLength, const char* text, int32_t textLength,
                      WildcardCapture& capture);
