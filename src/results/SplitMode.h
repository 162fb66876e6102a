#pragma once
// The display modes of the results display's panes, as the parameter file
// stores them.

#include <cstdint>

// The display modes of the panes.
enum SplitMode : uint8_t {
    fullScreenSplit = 0,      // one pane: the displayed file
    horizontalSplit = 1,      // the two files one above the other
    verticalSplit = 2,        // side by side, each listing its own lines
    expandedVerticalSplit = 3 // side by side, row for row, with the cursor
};

// True for the two side-by-side modes.
inline bool isVerticalSplit(int32_t splitMode) {
    return splitMode == verticalSplit || splitMode == expandedVerticalSplit;
}
