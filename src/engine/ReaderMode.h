#pragma once
// What a text reader is reset for.

#include <cstdint>

enum ReaderMode : uint8_t {
    comparePass = 0,   // the comparison
    secondPass = 1,    // the second readers, in step with the result emitter
    displayPass = 2,   // display, listing, merged save: no case folding, no keywords
    startupReset = 3,  // the set-up at start: no delimiter or number tables
};
