#pragma once
// Building the fields of the setup panels.

#include "setup/SetupPanel.h"

#include <cstddef>
#include <cstdint>

// A field over a text setting of the block.
template <std::size_t N>
PanelField textField(int32_t row, const char* prompt, const char* choices, const char* help, char (&setting)[N]) {
    PanelField f;
    f.row = row;
    f.promptText = prompt;
    f.choices = choices;
    f.helpText = help;
    f.setting = setting;
    f.capacity = N;
    return f;
}

// A choice field that also stores the choice's 0-based index.
template <std::size_t N, class Index>
PanelField indexedField(int32_t row, const char* prompt, const char* choices, const char* help, char (&setting)[N],
                        Index& index) {
    PanelField f = textField(row, prompt, choices, help, setting);
    Index* target = &index;
    f.storeIndex = [target](int32_t i) { *target = static_cast<Index>(i); };
    return f;
}
