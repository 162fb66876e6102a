#pragma once
// The desktop check at start: on a desktop of another size than at the last
// start, the frame placement is reset and the font sizes are chosen anew by
// the desktop width.

#include <cstdint>

struct FontSizes {
    int32_t prompt;
    int32_t results;
};

// Up to 640 pels: 12 and 2; to 800: 14 and 5; to 1024: 14 and 12; wider: 18
// and 14.
FontSizes fontSizesForDesktopWidth(int32_t width);

// Compares the desktop size with the one saved in `settings`. When either
// differs: stores the new size, resets the frame placement (mode 2, both
// areas and the last frame position 0) and sets both font sizes. Otherwise
// the saved placement and font sizes stay.
void checkDesktopSize(int32_t width, int32_t height);
