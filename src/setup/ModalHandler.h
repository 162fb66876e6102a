#pragma once
// The two parts of a setup screen's modal wait: a key router that hands
// every key to the owner's key member and a mouse part whose clicks go to
// the owner's mouseClicked. attach puts both on the screen's top-level
// client, detach takes both off and ends the nested message loop.

#include "console/KeyRouter.h"
#include "platform/core/IMouseEvent.h"
#include "platform/core/MouseHandler.h"

#include <cstdint>

template <class Owner>
class ModalHandler : public KeyRouter<Owner>, public MouseHandler {
public:
    template <class Function>
    ModalHandler(Owner* owner, Function keyMember) : KeyRouter<Owner>(owner, keyMember) {}

    KeyboardHandler& keyboardPart() { return *this; }
    MouseHandler& mousePart() { return *this; }

    // Hides the cursor, attaches both parts, runs the nested loop until the
    // owner calls endWait, and shows the underline cursor again.
    void runWait();
    // Detaches the keyboard part, then the mouse part, and ends the loop.
    void endWait();
};

// The cell, button and action of a click that a setup screen takes: button
// 1, pressed or double-clicked. Returns false for any other click.
bool setupClickCell(const IMouseClickEvent& event, int32_t& column, int32_t& row);

#include "setup/ModalHandlerWait.h"
