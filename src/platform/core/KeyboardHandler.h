#pragma once
// The keyboard handler. A WM_CHAR is dispatched to its hooks like this:
//   1. a key release (KC_KEYUP) goes only to key();
//   2. with KC_SCANCODE, scanCode() is tried first;
//   3. while unhandled, with KC_VIRTUALKEY, virtualKey() is tried, except when
//      the event also carries a character and its virtual key is Insert,
//      Delete, Home, End, Page Up, Page Down, Left, Right, Up or Down (the
//      numeric keypad with Num Lock on: those arrive as their character);
//   4. while unhandled, when the event carries a character
//      (IKeyboardEvent::carriesCharacter), characterKey() is tried, except
//      when it also has KC_VIRTUALKEY with the virtual key Esc, Tab,
//      Backspace, Enter or Newline;
//   5. while still unhandled, key().
// Every hook returns false (not handled) unless overridden. A key nobody
// handles goes on to the window's owner.

#include "platform/core/IHandler.h"
#include "platform/core/IKeyboardEvent.h"

class KeyboardHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual bool key(IKeyboardEvent&) { return false; }
    virtual bool scanCode(IKeyboardEvent&) { return false; }
    virtual bool virtualKey(IKeyboardEvent&) { return false; }
    virtual bool characterKey(IKeyboardEvent&) { return false; }
};
