/*
 * Formats failure texts in a local buffer and sends them to standard error or, outside batch mode,
 * to the pending message. Writing to standard error also sets the troubled flag, which decides the
 * exit status until it is reset.
 */
#include "common/RunStatus.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/MessageLine.h"
#include "common/SharedState.h"

namespace {

std::atomic<bool> troubled{false};

void writeTrouble(const char* text) {
    std::size_t begin = 0;
    std::size_t end = std::strlen(text);
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    // The precision limits output to the trimmed range: two blanks, "disk full" and one blank give
    // begin 2 and end 11, so nine characters are written.
    std::fprintf(stderr, "marblisk: %.*s\n", static_cast<int>(end - begin), text + begin);
    std::fflush(stderr);
    troubled = true;
}

}  // namespace

void noteRunTrouble() { troubled = true; }

int runExitStatus() { return troubled ? exitTrouble : exitNormal; }

void resetRunStatus() { troubled = false; }

void sayTrouble(const char* format, ...) {
    char text[messageLineSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    writeTrouble(text);
}

void reportFailure(const char* format, ...) {
    char text[messageLineSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (batchMode) {
        writeTrouble(text);
        return;
    }
    // Passed as an argument, so a percent sign in the finished text is not read as a format.
    setMessageLine("%s", text);
}
