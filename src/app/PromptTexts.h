#pragma once
// The seven prompts of the prompt screen: where each field stands, its
// label, the text of the prompt line, its choice list and its help text.

#include <cstdint>

struct MainPrompt {
    int32_t row;            // the field's row; the field starts at column 25
    const char* label;      // ends at column 24
    const char* promptText;
    const char* choices;
    const char* helpText;   // the markup of CellWindow::writeMarkup
};

enum MainPromptIndex : int32_t {
    oldFilePrompt,
    newFilePrompt,
    printToPrompt,
    typePrompt,
    formatPrompt,
    widthPrompt,
    surroundPrompt,
    mainPromptCount
};

extern const MainPrompt mainPrompts[mainPromptCount];

inline constexpr int32_t promptFieldColumn = 25;
