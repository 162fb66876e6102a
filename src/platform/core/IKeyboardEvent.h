#pragma once
// Keyboard events (WM_CHAR) in the window system's layout:
//   parameter 1: flags (KC_*) in the low 16 bits, repeat count in the third
//                byte, scan code in the fourth;
//   parameter 2: character in the low 16 bits, virtual key (VK_*) in the high.
// Typed keys and posted ones use the same layout and the same VK_ codes;
// IKeyboardEvent::virtualKey() turns the VK_ code into the library's own
// VirtualKey value, which is what key translation works with.

#include <cstdint>

#include "platform/core/IEvent.h"

// Flags of parameter 1.
inline constexpr uint16_t KC_CHAR = 0x0001;
inline constexpr uint16_t KC_VIRTUALKEY = 0x0002;
inline constexpr uint16_t KC_SCANCODE = 0x0004;
inline constexpr uint16_t KC_SHIFT = 0x0008;
inline constexpr uint16_t KC_CTRL = 0x0010;
inline constexpr uint16_t KC_ALT = 0x0020;
inline constexpr uint16_t KC_KEYUP = 0x0040;
inline constexpr uint16_t KC_PREVDOWN = 0x0080;
inline constexpr uint16_t KC_LONEKEY = 0x0100;

// Virtual key codes of parameter 2's high word.
inline constexpr uint16_t VK_BUTTON1 = 0x01;
inline constexpr uint16_t VK_BUTTON2 = 0x02;
inline constexpr uint16_t VK_BUTTON3 = 0x03;
inline constexpr uint16_t VK_BREAK = 0x04;
inline constexpr uint16_t VK_BACKSPACE = 0x05;
inline constexpr uint16_t VK_TAB = 0x06;
inline constexpr uint16_t VK_BACKTAB = 0x07;
inline constexpr uint16_t VK_NEWLINE = 0x08;
inline constexpr uint16_t VK_SHIFT = 0x09;
inline constexpr uint16_t VK_CTRL = 0x0A;
inline constexpr uint16_t VK_ALT = 0x0B;
inline constexpr uint16_t VK_ALTGRAF = 0x0C;
inline constexpr uint16_t VK_PAUSE = 0x0D;
inline constexpr uint16_t VK_CAPSLOCK = 0x0E;
inline constexpr uint16_t VK_ESC = 0x0F;
inline constexpr uint16_t VK_SPACE = 0x10;
inline constexpr uint16_t VK_PAGEUP = 0x11;
inline constexpr uint16_t VK_PAGEDOWN = 0x12;
inline constexpr uint16_t VK_END = 0x13;
inline constexpr uint16_t VK_HOME = 0x14;
inline constexpr uint16_t VK_LEFT = 0x15;
inline constexpr uint16_t VK_UP = 0x16;
inline constexpr uint16_t VK_RIGHT = 0x17;
inline constexpr uint16_t VK_DOWN = 0x18;
inline constexpr uint16_t VK_PRINTSCRN = 0x19;
inline constexpr uint16_t VK_INSERT = 0x1A;
inline constexpr uint16_t VK_DELETE = 0x1B;
inline constexpr uint16_t VK_SCRLLOCK = 0x1C;
inline constexpr uint16_t VK_NUMLOCK = 0x1D;
inline constexpr uint16_t VK_ENTER = 0x1E;
inline constexpr uint16_t VK_SYSRQ = 0x1F;
inline constexpr uint16_t VK_F1 = 0x20;  // F2..F24 follow: VK_F1 + n - 1
inline constexpr uint16_t VK_F2 = 0x21;
inline constexpr uint16_t VK_F3 = 0x22;
inline constexpr uint16_t VK_F4 = 0x23;
inline constexpr uint16_t VK_F5 = 0x24;
inline constexpr uint16_t VK_F6 = 0x25;
inline constexpr uint16_t VK_F7 = 0x26;
inline constexpr uint16_t VK_F8 = 0x27;
inline constexpr uint16_t VK_F9 = 0x28;
inline constexpr uint16_t VK_F10 = 0x29;
inline constexpr uint16_t VK_F11 = 0x2A;
inline constexpr uint16_t VK_F12 = 0x2B;
inline constexpr uint16_t VK_F24 = 0x37;
inline constexpr uint16_t VK_ENDDRAG = 0x38;

class IKeyboardEvent : public IEvent {
public:
    // The library's virtual-key values.
    enum VirtualKey : int32_t {
        esc = 0, tab = 1, backTab = 2, space = 3, backSpace = 4, enter = 5, newLine = 6,
        shift = 7, ctrl = 8, altGraf = 9, insert = 10, deleteKey = 11, home = 12, end = 13,
        pageUp = 14, pageDown = 15, left = 16, right = 17, up = 18, down = 19,
        capsLock = 20, numLock = 21, scrollLock = 22, pause = 23, sysRq = 24, breakKey = 25,
        f2 = 26, f3 = 27, f4 = 28, f5 = 29, f6 = 30, f7 = 31, f8 = 32, f9 = 33,
        f11 = 34, f12 = 35, f13 = 36, f24 = 47,  // F13..F24 are 36..47
        button1 = 48, button2 = 49, button3 = 50,
        otherKey = 51,  // Alt, Print Screen, F1, F10 and every key not named above
        endDrag = 52,
    };

    IKeyboardEvent() = default;
    explicit IKeyboardEvent(const IEvent& event) : IEvent(event) {}

    uint16_t flags() const { return parameter1().number1(); }
    bool isCharacter() const { return flags() & KC_CHAR; }
    bool isVirtual() const { return flags() & KC_VIRTUALKEY; }
    bool isScanCode() const { return flags() & KC_SCANCODE; }
    bool isUpTransition() const { return flags() & KC_KEYUP; }
    bool isRepeat() const { return flags() & KC_PREVDOWN; }
    bool isShiftDown() const { return flags() & KC_SHIFT; }
    bool isCtrlDown() const { return flags() & KC_CTRL; }
    bool isAltDown() const { return flags() & KC_ALT; }
    uint8_t repeatCount() const { return parameter1().char3(); }
    uint8_t scanCode() const { return parameter1().char4(); }

    // The character byte (code page 437; typed text outside ASCII arrives as
    // its UTF-8 bytes, one event per byte).
    char character() const { return char(parameter2().char1()); }
    // The VK_ code as the event carries it, 0 when there is none.
    uint16_t pmVirtualKey() const { return isVirtual() ? parameter2().number2() : 0; }
    // The library's value of the virtual key; otherKey when there is none.
    VirtualKey virtualKey() const;

    // True when the event counts as carrying a character for dispatch:
    // KC_CHAR, or Ctrl or Alt held on a key press without a virtual key and
    // with a one-byte character.
    bool carriesCharacter() const;
};

// The library's value for a VK_ code.
IKeyboardEvent::VirtualKey libraryVirtualKey(uint16_t pmVirtualKey);

// A keystroke the program sends or posts to one of its windows. It is built on
// the stack and handed to the window's post (or send) operation; the layer
// marks posted events (IEvent::isPosted), so the program's own posted
// character 6 differs from a typed Ctrl+F, which also carries KC_CTRL.
class PostedKeyEvent : public IKeyboardEvent {
public:
    // Parameter 1 0x00010001 (KC_CHAR, repeat count 1), parameter 2 the
    // character in its low word.
    static PostedKeyEvent forCharacter(IWindow* window, uint8_t character);
    // Parameter 1 0x00010002 (KC_VIRTUALKEY, repeat count 1), parameter 2 the
    // VK_ code in its high word, no character.
    static PostedKeyEvent forVirtualKey(IWindow* window, uint16_t pmVirtualKey);

private:
    PostedKeyEvent(IWindow* window, uint32_t p1, uint32_t p2);
};
