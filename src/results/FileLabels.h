#pragma once
// How the status and hint rows name the two files of the display: the
// label ("OLD" or "NEW"), the display name that the prompt screen gave
// (resultsServices), and the arrow beside the label: character 16 (pointing
// right) or 17 (pointing left), the displayed file's toward the controlling
// side and the other file's the other way.

#include <cstdint>

struct FileLabels {
    const char* label = "";
    const char* name = "";
    uint8_t arrow = 0;
};

// The displayed file's labels, and the other file's.
FileLabels displayedFileLabels(int32_t displayedSide, int32_t controllingSide);
FileLabels otherFileLabels(int32_t displayedSide, int32_t controllingSide);
