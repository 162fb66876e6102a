/*
 * Clamps print widths to the allowed range, both for newly measured pages and for text already in
 * a block, which is parsed, clamped and rewritten only when its number changes.
 */
#include "settings/PrintWidthRange.h"

#include "common/MessageLine.h"
#include "settings/SettingsBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32_t heldPrintWidth(int32_t characters) {
    return std::clamp(characters, minPrintWidth, maxPrintWidth);
}

void sayHeldPrintWidth(int32_t characters) {
    if (characters > maxPrintWidth)
        setMessageLine("The page holds %d characters; Print Width is held at %d.", characters, maxPrintWidth);
}

void storePrintWidth(SettingsBlock& block, int32_t characters) {
    std::snprintf(block.printWidth, sizeof block.printWidth, "%3d", characters);
}

void mendStoredPrintWidth(SettingsBlock& block) {
    // The extra zero byte stops strtol even when all 8 bytes of the field are filled.
    char text[sizeof block.printWidth + 1] = {};
    std::memcpy(text, block.printWidth, sizeof block.printWidth);
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text)
        return;
    while (*end == ' ')
        ++end;
    // Only trailing blanks may follow the number: "500 " becomes "324", but "12x" stays.
    if (*end != 0)
        return;
    const long held = std::clamp<long>(value, minPrintWidth, maxPrintWidth);
    if (held != value)
        storePrintWidth(block, static_cast<int32_t>(held));
}
