// Mouse scrolling of the results display: the start state, the chord that
// switches it, button auto-repeat, and pointer moves turned into arrow keys.
#include "results/MouseScrolling.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/MemberCalls.h"
#include "platform/core/IKeyboardEvent.h"
#include "platform/core/IWindow.h"
#include "platform/core/SystemServices.h"
#include "platform/core/WindowLookup.h"
#include "results/ResultsScreen.h"
#include "settings/SettingsBlock.h"

#include <cstdint>

int32_t mouseScrollingOff = 1;

namespace {

// Which axis wins when the pointer is off the centre on both: flips at every
// move, so a diagonal move alternates between the axes.
int32_t horizontalFirst = 0;

constexpr int64_t firstRepeatMs = 100;
constexpr int64_t laterRepeatMs = 600;

void putPointer(const IPoint& p) {
    WinSetPointerPos(IWindow::desktopWindow(), p.x, p.y);
}

// The screen has the focus when it, or the client window that takes its
// keys, is the focus window.
bool screenHasFocus(CellWindow* screen) {
    IWindow* focus = WinQueryFocus(IWindow::desktopWindow());
    return focus != nullptr && (focus == screen || focus == clientOf(screen));
}

}  // namespace

IPoint desktopCentre(const IRectangle& desktop) {
    return {static_cast<int32_t>((static_cast<double>(desktop.minX) + desktop.maxX) * 0.5),
            static_cast<int32_t>((static_cast<double>(desktop.minY) + desktop.maxY) * 0.5)};
}

void startMouseScrolling(CellWindow* screen) {
    if (settings.initialMouseScrollingIndex != 0 && screenHasFocus(screen)) {
        screen->capturePointer(true);
        mouseScrollingOff = 0;
        showPointer(false);
        putPointer(desktopCentre(IWindow::desktopWindow()->windowRect()));
        return;
    }
    if (screen->hasPointerCaptured())
        screen->releasePointer();
    mouseScrollingOff = 1;
    showPointer(true);
}

void releaseMouseScrollingForHelp() {
    if (theScreen == nullptr || !theScreen->hasPointerCaptured())
        return;
    theScreen->releasePointer();
    mouseScrollingOff = 1;
    showPointer(true);
    DosBeep(100, 100);
}

bool ResultsScreen::mouseClicked(IMouseClickEvent& event) {
    const int32_t button = event.mouseButton();
    const int32_t action = event.mouseAction();
    if (inputHeld()) {
        // No chord and no paging while a job or the find field holds the
        // rows; a release still ends an auto-repeat.
        if (action == IMouseClickEvent::up && repeatTimer.isStarted())
            repeatTimer.stop();
        return false;
    }
    if (button == IMouseClickEvent::buttonChord) {
        if (screen->hasPointerCaptured()) {
            screen->releasePointer();
            mouseScrollingOff = 1;
        } else {
            screen->capturePointer(true);
            mouseScrollingOff = 0;
        }
        putPointer(pointerCentre);
        showPointer(mouseScrollingOff == 1);
        processKey(repaintOnlyKey, false);
        DosBeep(100, 100);
    }
    if (action == IMouseClickEvent::down || action == IMouseClickEvent::doubleClick) {
        if (repeatTimer.isStarted())
            repeatTimer.stop();
        heldButton = static_cast<uint8_t>(button);
        startTimerEvery(repeatTimer, timerMemberCall(*this, &ResultsScreen::mouseRepeatTick), firstRepeatMs);
    }
    if (action == IMouseClickEvent::up || button == IMouseClickEvent::buttonChord) {
        if (repeatTimer.isStarted())
            repeatTimer.stop();
    }
    return false;
}

void ResultsScreen::mouseRepeatTick() {
    if (inputHeld())
        return;
    if (repeatTimer.interval() != laterRepeatMs)
        repeatTimer.setInterval(laterRepeatMs);
    const bool shift = (WinGetKeyState(IWindow::desktopWindow(), VK_SHIFT) & 0x8000) != 0;
    int32_t key = 0;
    if (heldButton == 0)
        key = '+';
    else if (heldButton == 1)
        key = '-';
    if (key != 0 && mouseScrollingOff == 0)
        processKey(key, shift);
}

bool ResultsScreen::mouseMoved(IMouseEvent& event) {
    const IPoint p = IWindow::mapWindowPoint(event.mousePosition(), screen, IWindow::desktopWindow());
    // A move whose position is not where the pointer now is was followed by
    // another one, or its position was cut to 16 bits in a window placed far
    // off the desktop: it tells nothing about the pointer, and correcting
    // the pointer from it could go on for ever.
    if (p != WinQueryPointerPos(IWindow::desktopWindow()))
        return false;
    const int64_t cw = screen->cellWidth > 0 ? screen->cellWidth : 1;
    const int64_t ch = screen->cellHeight > 0 ? screen->cellHeight : 1;
    const int64_t dx = (int64_t{p.x} - pointerCentre.x) / cw;
    const int64_t dy = (int64_t{p.y} - pointerCentre.y) / ch;
    const bool scrolling = mouseScrollingOff == 0;
    if (inputHeld()) {
        // A job or the find field holds the rows: the move is taken back
        // without a key, so it does not come out as keys afterwards.
        if (scrolling && (dx != 0 || dy != 0))
            putPointer(pointerCentre);
        return false;
    }
    // Further from the centre than the desktop reaches: the pointer goes
    // back to the centre at once instead of cell by cell.
    const IRectangle desktop = IWindow::desktopWindow()->windowRect();
    const int64_t reachX = (int64_t{desktop.maxX} - desktop.minX) / cw + 1;
    const int64_t reachY = (int64_t{desktop.maxY} - desktop.minY) / ch + 1;
    if (dx > reachX || -dx > reachX || dy > reachY || -dy > reachY) {
        if (scrolling && p != pointerCentre)
            putPointer(pointerCentre);
        return false;
    }
    IPoint q = p;
    int32_t key = 0;
    if (dx != 0 && (horizontalFirst != 0 || dy == 0)) {
        if (dx > 0) {
            key = KeyCode::RIGHT;
            q.x = static_cast<int32_t>(p.x - cw);
        } else {
            key = KeyCode::LEFT;
            q.x = static_cast<int32_t>(p.x + cw);
        }
    } else if (dy != 0) {
        if (dy > 0) {
            key = KeyCode::UP;
            q.y = static_cast<int32_t>(p.y - ch);
        } else {
            key = KeyCode::DOWN;
            q.y = static_cast<int32_t>(p.y + ch);
        }
    }
    horizontalFirst = horizontalFirst == 0 ? 1 : 0;
    if ((dx != 0 || dy != 0) && scrolling)
        putPointer(q);
    if (blockCursorMode && (key == KeyCode::UP || key == KeyCode::DOWN))
        key = 0;
    if (key != 0 && scrolling) {
        processKey(key, false);
        return true;
    }
    return false;
}
