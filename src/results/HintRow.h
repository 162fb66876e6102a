#pragma once
// The hint row of the results display, its last screen row, in the Reverse
// colour: one of three lines of key hints or the other file's label, arrow
// and name, chosen by the hint mode; a pending message (messageLine) takes
// its place, with the error alarm.

#include "results/FileLabels.h"

#include <cstdint>

struct CellArea;

class HintRow {
public:
    // The hint modes: three lines of keys, then the other file's name.
    static constexpr int32_t modeCount = 4;
    static constexpr int32_t otherFileMode = 3;

    // The first hint line (the display's start).
    void reset() { mode_ = 0; }
    // Space: the next mode, round again after the other file's name.
    void next() { mode_ = (mode_ + 1) % modeCount; }
    // F4: the other file's name.
    void showOtherFile() { mode_ = otherFileMode; }

    // The row on the last row of screenArea.
    void draw(const CellArea& screenArea, const FileLabels& other);

    // The text of the row as last drawn.
    const char* text() const { return text_; }

private:
    int32_t mode_ = 0;
    char text_[200] = {};
};
