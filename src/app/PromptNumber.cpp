/*
 * Parses a signed number digit by digit in 64 bits, so that a value too large for 32 bits is
 * noticed; value is written only on success.
 */
#include "app/PromptNumber.h"

#include <cctype>
#include <limits>

NumberRead readPromptNumber(const char* text, int32_t& value) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (std::isspace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!std::isdigit(*p))
        return NumberRead::none;
    // The magnitude of the most negative value is one more than the largest.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
    int64_t magnitude = 0;
    for (; std::isdigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        // Checked after each digit: 2147483648 passes behind a minus sign but is an overflow
        // without one.
        if (magnitude > limit)
            return NumberRead::overflow;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return NumberRead::number;
}
