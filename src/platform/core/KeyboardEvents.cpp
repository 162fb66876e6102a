// The keyboard and mouse event views and the program's own keystrokes.
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IMouseEvent.h"

// Named keys are mapped one by one; the two function-key runs after the switch are mapped by
// offset. The offsets work only while the VK_ codes and the library's enumerators run in the same
// order, so a value inserted in the middle of either run shifts the results.
IKeyboardEvent::VirtualKey libraryVirtualKey(uint16_t vk) {
    using K = IKeyboardEvent;
    switch (vk) {
    case VK_ESC: return K::esc;
    case VK_TAB: return K::tab;
    case VK_BACKTAB: return K::backTab;
    case VK_SPACE: return K::space;
    case VK_BACKSPACE: return K::backSpace;
    case VK_ENTER: return K::enter;
    case VK_NEWLINE: return K::newLine;
    case VK_SHIFT: return K::shift;
    case VK_CTRL: return K::ctrl;
    case VK_ALTGRAF: return K::altGraf;
    case VK_INSERT: return K::insert;
    case VK_DELETE: return K::deleteKey;
    case VK_HOME: return K::home;
    case VK_END: return K::end;
    case VK_PAGEUP: return K::pageUp;
    case VK_PAGEDOWN: return K::pageDown;
    case VK_LEFT: return K::left;
    case VK_RIGHT: return K::right;
    case VK_UP: return K::up;
    case VK_DOWN: return K::down;
    case VK_CAPSLOCK: return K::capsLock;
    case VK_NUMLOCK: return K::numLock;
    case VK_SCRLLOCK: return K::scrollLock;
    case VK_PAUSE: return K::pause;
    case VK_SYSRQ: return K::sysRq;
    case VK_BREAK: return K::breakKey;
    case VK_F11: return K::f11;
    case VK_F12: return K::f12;
    case VK_BUTTON1: return K::button1;
    case VK_BUTTON2: return K::button2;
    case VK_BUTTON3: return K::button3;
    case VK_ENDDRAG: return K::endDrag;
    default: break;
    }
    // A key three past VK_F2 becomes the enumerator three past f2.
    if (vk >= VK_F2 && vk <= VK_F9) return IKeyboardEvent::VirtualKey(K::f2 + (vk - VK_F2));
    // The extra 1 makes VK_F12 + 1 land on f13 itself.
    if (vk > VK_F12 && vk <= VK_F24) return IKeyboardEvent::VirtualKey(K::f13 + (vk - VK_F12 - 1));
    return K::otherKey;  // Alt, Print Screen, F1, F10 and the rest
}

IKeyboardEvent::VirtualKey IKeyboardEvent::virtualKey() const {
    return isVirtual() ? libraryVirtualKey(pmVirtualKey()) : otherKey;
}

// KC_CHAR alone is enough. Without it, a Ctrl or Alt stroke still counts when it is a press, has
// no virtual key and its code lies in 1..0xFF: Ctrl with 0x63 passes, while 0 and 0x100 do not.
bool IKeyboardEvent::carriesCharacter() const {
    uint16_t f = flags();
    if (f & KC_CHAR) return true;
    bool modified = f & (KC_CTRL | KC_ALT);
    uint16_t character = parameter2().number1();
    return modified && !(f & (KC_VIRTUALKEY | KC_KEYUP)) && character != 0 && character <= 0xFF;
}

PostedKeyEvent::PostedKeyEvent(IWindow* window, uint32_t p1, uint32_t p2)
    : IKeyboardEvent(IEvent(window, WM_CHAR, IEventParameter(p1), IEventParameter(p2))) {}

// The character takes the low 16 bits of the second parameter, leaving the upper half, where
// forVirtualKey puts its key, at zero.
PostedKeyEvent PostedKeyEvent::forCharacter(IWindow* window, uint8_t character) {
    return PostedKeyEvent(window, 0x00010001u, character);
}

// Widening before the shift keeps it unsigned: 0x000F becomes 0x000F0000.
PostedKeyEvent PostedKeyEvent::forVirtualKey(IWindow* window, uint16_t pmVirtualKey) {
    return PostedKeyEvent(window, 0x00010002u, uint32_t(pmVirtualKey) << 16);
}

bool IMouseEvent::isShiftKeyDown() const { return parameter2().number2() & KC_SHIFT; }

bool IMouseClickEvent::isClickMessage(uint32_t id) {
    return (id >= WM_BUTTON1DOWN && id <= WM_BUTTON3DBLCLK) || (id >= WM_CHORD && id <= WM_BUTTON3CLICK);
}

// Expects an id that isClickMessage accepts. Click messages have one id per button, the down, up
// and double-click messages three: WM_BUTTON1DOWN + 4 gives 4 / 3 = 1, the second button, and in
// mouseAction 4 % 3 = 1, an up. The chord fits neither pattern and is tested first.
IMouseClickEvent::MouseButton IMouseClickEvent::mouseButton() const {
    uint32_t id = eventId();
    if (id == WM_CHORD) return buttonChord;
    if (id >= WM_BUTTON1CLICK && id <= WM_BUTTON3CLICK) return MouseButton(id - WM_BUTTON1CLICK);
    return MouseButton((id - WM_BUTTON1DOWN) / 3);
}

IMouseClickEvent::MouseAction IMouseClickEvent::mouseAction() const {
    uint32_t id = eventId();
    if (id == WM_CHORD) return down;
    if (id >= WM_BUTTON1CLICK && id <= WM_BUTTON3CLICK) return click;
    switch ((id - WM_BUTTON1DOWN) % 3) {
    case 0: return down;
    case 1: return up;
    default: return doubleClick;
    }
}
