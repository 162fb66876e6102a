#include "console/Attribute.h"

int32_t blinkPhase = 0;

int32_t pcColorToPmColor(int32_t textColor) {
    // Black and white have negative indexes in the PM colour table.
    static constexpr int32_t pmColor[16] = {
        -1,  // black
        9,   // dark blue
        12,  // dark green
        13,  // dark cyan
        10,  // dark red
        11,  // dark pink
        14,  // brown
        15,  // pale grey
        8,   // dark grey
        1,   // blue
        4,   // green
        5,   // cyan
        2,   // red
        3,   // pink
        6,   // yellow
        -2,  // white
    };
    return pmColor[textColor & 0x0F];
}
