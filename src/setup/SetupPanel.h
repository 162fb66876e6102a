#pragma once
// The pattern every setup panel follows: its fields are asked one after the
// other at column 31 of their rows, each with the result of the field before
// it as the incoming code, so that Ctrl+Enter and F3 run on through the
// following fields. Up asks the previous field again; Escape cascades back to
// the first field, where the panel's copy of the settings is put back.
//
// A value is copied into its setting (never more than the setting holds,
// since the field is given no more room than that) together with its 0-based
// choice index, and then a field's own step may check it, ask again, hand
// the next field another code, or end the panel.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What a field's own step decides after its value was stored.
struct FieldOutcome {
    enum Kind { next, askAgain, askAgainWith, finish };
    Kind kind = next;
    // next: the incoming code of the next field when hasCode is set (else
    // the field's result); askAgainWith and finish: the code.
    bool hasCode = false;
    int32_t code = 0;

    static FieldOutcome goOn() { return {}; }
    static FieldOutcome goOnWith(int32_t code) { return {next, true, code}; }
    // The field again, interactively (a message left in the message line is
    // shown in the prompt's error box).
    static FieldOutcome again() { return {askAgain, true, 0}; }
    static FieldOutcome againWith(int32_t code) { return {askAgainWith, true, code}; }
    static FieldOutcome end(int32_t code) { return {finish, true, code}; }
};

struct PanelField {
    int32_t row = 0;
    const char* promptText = "";
    const char* choices = nullptr;
    const char* helpText = "";
    // The setting's text and its size in bytes, NUL included.
    char* setting = nullptr;
    std::size_t capacity = 0;
    // The value keeps its case as typed.
    bool keepCase = false;
    // Copy the accepted value into the setting (a step that checks the value
    // first may store it itself).
    bool copyValue = true;
    // Receives index - 1 of an accepted value.
    std::function<void(int32_t)> storeIndex;
    // Runs after the value was stored; the accepted value and the result.
    std::function<FieldOutcome(const char* value, int32_t result)> accepted;
};

struct PanelOptions {
    // Escape at the first field puts panelCopy back.
    bool restoreOnEscape = true;
    // Up or Escape at the first field ends the panel with that code (a
    // panel that runs inside another panel's copy).
    bool firstFieldReturns = false;
};

// Asks the fields from the first; returns 0 after the last one was stored,
// 900 after Escape, or the code a field's step ended the panel with.
int32_t runPanelFields(const std::vector<PanelField>& fields, PanelOptions options = {});

// Asks one value at column 31 of the field's row with the given incoming
// code; the value goes to work (workCapacity bytes, at least 2) and the
// 1-based choice index to index. Returns the prompt's result.
int32_t askPanelField(const PanelField& field, int32_t code, char* work, std::size_t workCapacity,
                      int32_t& index);

// The work buffer's size for a setting of the given size: never more room
// than the setting holds, at most a short field.
std::size_t workCapacityFor(std::size_t settingCapacity);
