// The line editor of the prompt field: keys that edit the text, and drawing.

#include "console/PromptFieldEditor.h"

#include "console/CellWindow.h"
#include "console/FitToWidth.h"
#include "console/KeyCode.h"
#include "console/PromptFieldNavigation.h"
#include "console/PromptResult.h"
#include "platform/IKeyboardEvent.h"
#include "settings/SettingsBlock.h"

#include <cstring>
#include <vector>

namespace {

// Space goes to an owner with choices only outside quotes.
bool quotesClosed(const char* text) {
    int32_t singles = 0;
    int32_t doubles = 0;
    for (; *text != 0; ++text) {
        singles += *text == '\'';
        doubles += *text == '"';
    }
    return singles % 2 == 0 && doubles % 2 == 0;
}

}  // namespace

PromptFieldEditor::PromptFieldEditor(CellWindow* screen) : screen(screen) {
    // A new field cancels any mouse navigation and forgets the prompt rows.
    setPromptRows(nullptr);
}

int32_t PromptFieldEditor::length() const {
    return static_cast<int32_t>(std::strlen(buffer));
}

void PromptFieldEditor::beginEdit(char* text) {
    column = screen->cursorColumn;
    row = screen->cursorRow;
    buffer = text;
    cursor = 0;
    // The width counts from the constant 80, not from the grid's columns.
    width = 80 - column;
    hasChoices = 0;
    insertMode = 0;
    screen->setCursorMode(CursorMode::UNDERLINE);
    textAttribute = settings.colorAttributes[1];
    clearAttribute = settings.colorAttributes[0];
    maxLength = longFieldOnce ? longFieldLength : shortFieldLength;
    longFieldOnce = 0;
}

void PromptFieldEditor::redraw() {
    std::vector<char> shown(std::strlen(buffer) + 1);
    const int32_t offset = fitToWidth(shown.data(), buffer, cursor, width);
    // A control byte (in a name taken from a directory) would move the
    // cursor: it shows as '?'.
    for (char& c : shown)
        if ((static_cast<unsigned char>(c) < 32 && c != 0) || c == 127)
            c = '?';
    screen->setCursor(column, row);
    screen->attribute = textAttribute;
    screen->write(shown.data());
    screen->attribute = clearAttribute;
    screen->clearToEol();
    screen->attribute = textAttribute;
    screen->setCursor(column + cursor - offset, row);
}

void PromptFieldEditor::activate() {
    enableKeyboardPart(true);
    enableMousePart(true);
    if (promptNavTarget == 0)
        return;
    const int32_t distance = promptNavTarget > row ? promptNavTarget - row : row - promptNavTarget;
    if (promptNavTarget == row || promptNavDistance <= distance) {
        endPromptNavigation();
        return;
    }
    promptNavDistance = distance;
    const uint16_t step = row < promptNavTarget ? VK_DOWN : VK_UP;
    screen->postEvent(PostedKeyEvent::forVirtualKey(screen, step));
}

void PromptFieldEditor::deactivate() {
    enableKeyboardPart(false);
    enableMousePart(false);
}

int32_t PromptFieldEditor::editKey(int32_t key) {
    switch (key) {
    case KeyCode::BACKSPACE:
        // The text ends at the new cursor, also inside the text.
        if (cursor > 0)
            --cursor;
        buffer[cursor] = 0;
        break;
    case KeyCode::HOME:
        cursor = 0;
        break;
    case KeyCode::LEFT:
        if (cursor > 0)
            --cursor;
        break;
    case KeyCode::RIGHT:
        if (buffer[cursor] != 0)
            ++cursor;
        break;
    case KeyCode::END:
        cursor = length();
        break;
    case KeyCode::INSERT:
        insertMode = !insertMode;
        break;
    case KeyCode::DELETE:
        if (buffer[cursor] != 0)
            std::memmove(buffer + cursor, buffer + cursor + 1, std::strlen(buffer + cursor));
        break;
    default:
        if (key <= KeyCode::ESC)
            return callOwner(key);
        if (key == KeyCode::SPACE && hasChoices && quotesClosed(buffer))
            return callOwner(key);
        if (cursor > maxLength)
            cursor = maxLength;
        if (insertMode) {
            const int32_t rest = static_cast<int32_t>(std::strlen(buffer + cursor));
            if (cursor + rest < maxLength) {
                std::memmove(buffer + cursor + 1, buffer + cursor, static_cast<size_t>(rest) + 1);
                buffer[cursor++] = static_cast<char>(key);
            }
        } else {
            // Overwrite ends the text right after the typed character.
            buffer[cursor++] = static_cast<char>(key);
            buffer[cursor] = 0;
        }
        break;
    }
    redraw();
    screen->setCursorMode(insertMode ? CursorMode::BLOCK : CursorMode::UNDERLINE);
    return 0;
}
