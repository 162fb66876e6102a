#pragma once
// The one-line text editor of the character-cell screen, over an owner
// class: the prompt driver (PromptField<Prompt>) and the results display's
// find field (PromptField<ResultsScreen>) behave the same and differ only in
// whose key member gets the keys the field does not use itself.
//
// The keyboard part is a KeyRouter whose owner is the field and whose member
// is editKey (dismissError while an error box is shown); the mouse part takes
// clicks on the screen. Calling order of an owner: construct, attachTo; per
// value beginEdit, adjust the fields, showError as needed, redraw, activate,
// a nested message loop that the owner's key member ends after deactivate;
// at the end detachFrom and destroy.

#include "console/CellWindow.h"
#include "console/KeyRouter.h"
#include "console/PromptFieldEditor.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/MouseHandler.h"

#include <cstdint>
#include <functional>

class IWindow;

template <class Owner>
class PromptField : public KeyRouter<PromptField<Owner>>, public MouseHandler, public PromptFieldEditor {
public:
    // The owner's key member: any member (virtual or not) that takes a key
    // code and returns a 32-bit value.
    using OwnerKey = std::function<int32_t(Owner&, int32_t)>;

    // Builds both parts and attaches neither. Building a field cancels any
    // mouse navigation and empties the prompt-row list.
    template <class Function>
    PromptField(CellWindow* screen, Owner* owner, Function ownerKey)
        : KeyRouter<PromptField<Owner>>(this, &PromptFieldEditor::editKey),
          PromptFieldEditor(screen),
          owner(owner),
          ownerKey(ownerKey) {}

    // The owner detaches the field first; the mouse part goes before the
    // keyboard part (bases are destroyed in reverse order).
    ~PromptField() override = default;

    void attachTo(IWindow* window) {
        keyboardPart().handleEventsFor(window);
        mousePart().handleEventsFor(window);
    }
    void detachFrom(IWindow* window) {
        keyboardPart().stopHandlingEventsFor(window);
        mousePart().stopHandlingEventsFor(window);
    }

    KeyboardHandler& keyboardPart() { return *this; }
    MouseHandler& mousePart() { return *this; }

    Owner* owner;
    OwnerKey ownerKey;

protected:
    bool mouseClicked(IMouseClickEvent& event) override {
        int32_t cx = 0;
        int32_t ry = 0;
        screen->cellAt(event, cx, ry);
        return clickCell(cx, ry, event.mouseButton(), event.mouseAction());
    }

    int32_t callOwner(int32_t key) override { return ownerKey(*owner, key); }

    void useDismissKey(bool dismiss) override {
        if (dismiss)
            this->member = &PromptFieldEditor::dismissError;
        else
            this->member = &PromptFieldEditor::editKey;
    }
    void enableKeyboardPart(bool enabled) override { keyboardPart().enable(enabled); }
    void enableMousePart(bool enabled) override { mousePart().enable(enabled); }
};
