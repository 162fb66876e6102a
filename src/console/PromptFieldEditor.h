#pragma once
// The state and behaviour of a prompt field that do not depend on its owner
// class: the line editor over the caller's buffer, its drawing, the framed
// error box and the mouse. PromptField<Owner> adds the keyboard and mouse
// parts and the call of the owner's key member.
//
// The field edits a caller's NUL-terminated buffer in place at a fixed place
// on the screen. The buffer must hold maxLength + 2 bytes: overwrite mode
// can make the text maxLength + 1 characters long.
//
// Window thread only.

#include <cstdint>

class CellWindow;

class PromptFieldEditor {
public:
    static constexpr int32_t shortFieldLength = 78;
    static constexpr int32_t longFieldLength = 254;

    explicit PromptFieldEditor(CellWindow* screen);
    virtual ~PromptFieldEditor() = default;
    PromptFieldEditor(const PromptFieldEditor&) = delete;
    PromptFieldEditor& operator=(const PromptFieldEditor&) = delete;

    // Binds the field to a buffer at the screen cursor: its text is the
    // initial value, the cursor at 0, overwrite mode, no choices, Highlighted
    // text on a Normal row, 78 characters (254 after longFieldOnce, which it
    // clears). Draws nothing.
    void beginEdit(char* text);
    // Draws the text fitted to the field's width so that the cursor stays in
    // view, clears the rest of the row and puts the screen cursor at the
    // text cursor.
    void redraw();
    // Enables both parts, then continues a mouse navigation.
    void activate();
    // Disables both parts; they stay attached.
    void deactivate();

    // The editor's key member: edits, or hands the key to the owner and
    // returns the owner's result.
    int32_t editKey(int32_t key);
    // Shows messageLine in a framed box (nothing when it is empty). With
    // wait set it runs a nested loop until a key is pressed; without, the
    // next key dismisses the box.
    void showError(int32_t wait);
    // The key member while an error box is shown: swallows the key.
    int32_t dismissError(int32_t key);
    // A click on a cell: places the cursor, accepts the value, or starts a
    // navigation to another prompt row. Returns true when it was used.
    bool clickCell(int32_t column, int32_t row, int32_t button, int32_t action);

    // Fields, public as the owners adjust them after beginEdit.
    CellWindow* screen;
    int32_t column = 1;
    int32_t row = 1;
    int32_t cursor = 0;
    int32_t width = 0;
    int32_t hasChoices = 0;
    int32_t insertMode = 0;
    int32_t maxLength = shortFieldLength;
    char* buffer = nullptr;
    int32_t textAttribute = 0;
    int32_t clearAttribute = 0;
    int32_t waitingForKey = 0;

protected:
    // Calls the owner's key member.
    virtual int32_t callOwner(int32_t key) = 0;
    // Switches the keyboard part's member between editKey and dismissError.
    virtual void useDismissKey(bool dismiss) = 0;
    virtual void enableKeyboardPart(bool enabled) = 0;
    virtual void enableMousePart(bool enabled) = 0;

private:
    int32_t length() const;
    void drawErrorFrame();
    void writeMessageLines();
};
