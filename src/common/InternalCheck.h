#pragma once
// Internal consistency checks. A broken invariant is never reachable from
// input; when one fails the program stops with the condition text, the source
// name BRELLIAN and the line number that identifies the check. Never compiled
// out, whatever NDEBUG says.

[[noreturn]] void internalCheckFailed(const char* condition, int line);

#define MARBLISK_CHECK(condition, text, line)                 \
    do {                                                      \
        if (!(condition)) [[unlikely]]                        \
            internalCheckFailed((text), (line));              \
    } while (0)
