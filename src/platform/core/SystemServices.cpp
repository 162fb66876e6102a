/*
 * Forwards system-style calls to WindowCore and the back end. Sounds and the screen size go to the
 * back end; pointer, focus and key state go to WindowCore. The window arguments are ignored, and
 * the status results are constants: true for the Win calls, 0 for the Dos calls.
 */
#include "platform/core/SystemServices.h"

#include <thread>

#include "platform/core/PlatformBackend.h"
#include "platform/core/WindowCore.h"

bool WinAlarm(IWindow*, uint32_t style) {
    BeepSound sound;
    sound.kind = BeepSound::alarm;
    sound.style = style;
    platformBackend().beep(sound);
    return true;
}

uint32_t DosBeep(uint32_t frequency, uint32_t durationMs) {
    BeepSound sound;
    sound.kind = BeepSound::tone;
    sound.frequency = frequency;
    sound.durationMs = durationMs;
    platformBackend().beep(sound);
    return 0;
}

bool WinShowPointer(IWindow*, bool show) {
    WindowCore::get().showPointer(show);
    return true;
}

int32_t WinQuerySysValue(IWindow*, int32_t value) {
    switch (value) {
    case SV_CXSCREEN: return platformBackend().desktopSize().width;
    case SV_CYSCREEN: return platformBackend().desktopSize().height;
    case SV_POINTERLEVEL: return WindowCore::get().pointerLevel();
    default: return 0;
    }
}

bool WinSetPointerPos(IWindow*, int32_t x, int32_t y) {
    WindowCore::get().setPointerPosition(IPoint(x, y), true);
    return true;
}

IPoint WinQueryPointerPos(IWindow*) { return WindowCore::get().pointerPosition(); }

IWindow* WinQueryFocus(IWindow*) { return WindowCore::get().focus(); }

int16_t WinGetKeyState(IWindow*, uint16_t pmVirtualKey) { return WindowCore::get().keyState(pmVirtualKey); }

// Hands out pointers to storage kept here: threads share the process block, while the thread block
// belongs to the caller and ends with its thread. Either argument may be null. The thread id is a
// hash cut to 32 bits, not a system thread number.
uint32_t DosGetInfoBlocks(ThreadInfoBlock** tib, ProcessInfoBlock** pib) {
    static ProcessInfoBlock process;
    thread_local ThreadInfoBlock thread{uint32_t(std::hash<std::thread::id>()(std::this_thread::get_id()))};
    if (tib) *tib = &thread;
    if (pib) *pib = &process;
    return 0;
}
