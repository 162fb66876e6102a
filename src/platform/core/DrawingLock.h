#pragma once
// The one lock that guards what a worker thread and the window thread may
// both touch while drawing: the backing surfaces, window geometry as drawing
// reads it, and the drawing records. The cell window takes the same lock
// around its cell planes, cursor fields and dirty range, so a worker's
// writing and a window-thread paint never race.
//
// It is recursive: a holder may call the presentation-space functions, which
// take it again. Never send an event to the window thread (IWindow::sendEvent
// from a worker) while holding it.
//
//     { DrawingLock lock;  ...planes, cursor, WinGetPS/GpiCharStringAt... }

#include <mutex>

std::recursive_mutex& drawingMutex();

class DrawingLock {
public:
    DrawingLock() : guard_(drawingMutex()) {}
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;

private:
    std::lock_guard<std::recursive_mutex> guard_;
};
