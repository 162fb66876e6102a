#pragma once
// Pointer, focus, key state, beeps and the process type. Window thread,
// except the beeps, which any thread may sound.

#include <cstdint>

#include "platform/core/Geometry.h"

class IWindow;

// WinAlarm styles.
inline constexpr uint32_t WA_WARNING = 0;
inline constexpr uint32_t WA_NOTE = 1;
inline constexpr uint32_t WA_ERROR = 2;

// WinQuerySysValue values (this layer's numbering).
inline constexpr int32_t SV_CXSCREEN = 20;
inline constexpr int32_t SV_CYSCREEN = 21;
inline constexpr int32_t SV_POINTERLEVEL = 30;

bool WinAlarm(IWindow* desktop, uint32_t style);
// A tone of frequency hertz for durationMs milliseconds.
uint32_t DosBeep(uint32_t frequency, uint32_t durationMs);

// Pointer level: 0 while the pointer shows. Each hide (show false) raises it
// by one, each show lowers it by one, never below 0.
bool WinShowPointer(IWindow* desktop, bool show);
int32_t WinQuerySysValue(IWindow* desktop, int32_t value);
// The pointer position in desktop coordinates. Setting it moves the pointer
// and causes a mouse move for the window under it (or holding the capture).
bool WinSetPointerPos(IWindow* desktop, int32_t x, int32_t y);
IPoint WinQueryPointerPos(IWindow* desktop);

// The window with the keyboard focus, null when the program's windows have
// none.
IWindow* WinQueryFocus(IWindow* desktop);

// The state of a key (a VK_ code): 0x8000 while it is down, plus 0x0001 while
// a lock key (Caps Lock, Num Lock, Scroll Lock) is toggled on.
int16_t WinGetKeyState(IWindow* desktop, uint16_t pmVirtualKey);

// The process information block: processType 3 for a program with windows.
struct ProcessInfoBlock {
    uint32_t processType = 3;
};
struct ThreadInfoBlock {
    uint32_t threadId = 0;
};
uint32_t DosGetInfoBlocks(ThreadInfoBlock** tib, ProcessInfoBlock** pib);
