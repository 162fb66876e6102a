#pragma once
// The prompt driver: every setting value the program asks for is asked by
// Prompt::ask on the one Prompt object, thePrompt. One call edits one value
// in a work buffer with the prompt's field, shows the value's help text in
// rows 15 to 24 and its prompt text on the bottom row, checks the value
// against a choice list and returns a PromptResult.
//
// Window thread only; ask runs a nested message loop.

#include "console/PromptField.h"
#include "console/PromptResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The memory plan of the comparison as the bottom row shows it: the ring's
// positions and the most records the results display holds.
struct MemoryFigures {
    int32_t ringPositions = 0;
    uint32_t displayRecords = 0;
};

class Prompt {
public:
    // Builds the field on theScreen and attaches it to theScreen's
    // top-level client, where it stays (inactive between calls).
    Prompt();
    ~Prompt();
    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;

    // Asks for one value. code is the incoming code: 0 (or up to 500) asks
    // interactively; TAKE_DEFAULTS or DIR_SCAN accept a valid setting
    // unattended and return that code; above 500 returns the code at once
    // after drawing. settingText is the setting's text (it may be a hint);
    // it is canonicalised in place and F3 stores the value into it, never
    // more than settingCapacity - 1 characters. workBuffer receives the
    // value: trimmed, a list item as the list spells it, upper-cased unless
    // keepCaseOnce was set; it holds workCapacity bytes (80 for a short
    // field, 256 after longFieldOnce). *indexOut receives the value's
    // 1-based item index, 0 for free text; after Up or Escape it keeps the
    // check of the setting made at the start. choices may be null.
    int32_t ask(int32_t code, char* settingText, std::size_t settingCapacity, char* workBuffer,
                std::size_t workCapacity, const char* promptText, const char* choices, int32_t* indexOut,
                const char* helpText);

    // The same with the capacities taken from the two arrays.
    template <std::size_t S, std::size_t W>
    int32_t ask(int32_t code, char (&setting)[S], char (&work)[W], const char* promptText, const char* choices,
                int32_t* indexOut, const char* helpText) {
        return ask(code, setting, S, work, W, promptText, choices, indexOut, helpText);
    }

    // The field's owner key member: Escape, F3, F6, F12, Space and the
    // accepting keys. The result has no meaning. Outside a call of ask it
    // does nothing.
    int32_t handleKey(int32_t key);

    // With a choice list in a long field: puts the work buffer in double
    // quotes when it holds a blank and no quote and there is room.
    void quoteIfBlanks();

    int32_t result = 0;
    int32_t code = 0;
    char* settingText = nullptr;
    std::size_t settingCapacity = 0;
    char* workBuffer = nullptr;
    std::size_t workCapacity = 0;
    const char* promptText = nullptr;
    const char* choices = nullptr;
    // The check of the value: what ask hands back through its indexOut.
    // The caller's pointer itself is never kept past the call.
    int32_t index = 0;
    const char* helpText = nullptr;
    int32_t cycling = 0;
    const char* choiceCursor = nullptr;
    PromptField<Prompt> field;
    // Where the bottom row's memory figures come from; asked each time the
    // lower area is drawn, since display preparation may change them. With
    // none, no figures are drawn.
    std::function<MemoryFigures()> memoryFigures;

private:
    // Draws the help text, the prompt line and the memory figures.
    void drawLowerArea();
    // The setting's value as the work buffer shows it: empty for a hint.
    void showSettingValue();
    // Space: the next item of the list.
    void showNextChoice();
    void acceptValue(int32_t key);
    void showBuildStamp();
    // Deactivates the field and ends the nested loop of ask.
    void endEdit();
    // Every way out of ask: the field inactive, the caller's buffers
    // forgotten, the check handed to the caller.
    int32_t leaveAsk(int32_t answer, int32_t* indexOut);
};

// The program's one prompt, set by the start-up when it builds it.
extern Prompt* thePrompt;

// The date and time of the build as the F12 key shows it: 21 characters,
// "Mmm dd yyyy  hh:mm:ss".
const char* buildStamp();
