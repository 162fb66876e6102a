#include "platform/core/KeyboardHandler.h"

// Keys of the numeric keypad that, with Num Lock on, arrive as their digit or
// point character together with their virtual key.
static bool isKeypadMovementKey(uint16_t vk) {
    switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PAGEUP:
    case VK_PAGEDOWN: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
        return true;
    default:
        return false;
    }
}

// Keys that carry a control character beside their virtual key; the
// virtual-key hook alone sees them.
static bool isControlCharacterKey(uint16_t vk) {
    switch (vk) {
    case VK_ESC: case VK_TAB: case VK_BACKSPACE: case VK_ENTER: case VK_NEWLINE:
        return true;
    default:
        return false;
    }
}

bool KeyboardHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_CHAR) return false;
    IKeyboardEvent key(event);
    bool handled = false;
    if (key.isUpTransition()) {
        handled = this->key(key);
    } else {
        bool hasCharacter = key.carriesCharacter();
        uint16_t vk = key.pmVirtualKey();
        if (key.isScanCode()) handled = scanCode(key);
        if (!handled && key.isVirtual() && !(hasCharacter && isKeypadMovementKey(vk))) handled = virtualKey(key);
        if (!handled && hasCharacter && !(key.isVirtual() && isControlCharacterKey(vk))) handled = characterKey(key);
        if (!handled) handled = this->key(key);
    }
    event.setResult(key.result());
    return handled;
}
