#pragma once
// The display modes of the results display's panes, as the settings block
// stores them.

#include <cstdint>

enum SplitMode : uint8_t {
    fullScreenSplit = 0,      // one pane: the displayed file
    horizontalSplit = 1,      // the two files one above the other
    verticalSplit = 2,        // side by side, each listing its own lines
    expandedVerticalSplit = 3 // side by side, row for row, with the cursor
};
