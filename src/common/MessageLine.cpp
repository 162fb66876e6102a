/*
 * Formats into one shared buffer, where a text keeps at most 511 characters before its NUL.
 */
#include "common/MessageLine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char messageLine[messageLineSize];

void setMessageLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(messageLine, messageLineSize, format, args);
    va_end(args);
}

void appendMessageLine(const char* format, ...) {
    // At most 511, so a full line still leaves vsnprintf one byte for the NUL.
    std::size_t used = ::strnlen(messageLine, messageLineSize - 1);
    va_list args;
    va_start(args, format);
    std::vsnprintf(messageLine + used, messageLineSize - used, format, args);
    va_end(args);
}

void clearMessageLine() { messageLine[0] = '\0'; }
