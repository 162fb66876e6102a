#pragma once
// The prompt screen: the title on row 1, the seven labels ending at column
// 24 in Normal, the seven settings from column 25 in Soft (the file names
// with an empty row below each for their edit fields), and the rule on row
// 14. The lower rows belong to the prompts.

#include <cstdint>

// The rows of the screen's fields, ended by 0.
extern const int32_t mainPromptRows[8];

void drawPromptScreen();

// Clears the lower rows and the prompt line and shows "Comparing Files".
void showComparingStatus();
