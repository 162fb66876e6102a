// Mouse scrolling of the results display: the start state, the chord that
// switches it, button auto-repeat, and pointer moves turned into arrow keys.
#include "results/MouseScrolling.h"

#include "console/CellWindow.h"
#include "console/KeyCode.h"
#include "console/MemberCalls.h"
#include "platform/IKeyboardEvent.h"
#include "platform/IWindow.h"
#include "platform/SystemServices.h"
#include "platform/WindowLookup.h"
#include "results/ResultsScreen.h"
#include "settings/SettingsBlock.h"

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
    return {static_cast<int32_t>((desktop.minX + desktop.maxX) * 0.5),
            static_cast<int32_t>((desktop.minY + desktop.maxY) * 0.5)};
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
        processKey(1, false);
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
    const int32_t cw = screen->cellWidth > 0 ? screen->cellWidth : 1;
    const int32_t ch = screen->cellHeight > 0 ? screen->cellHeight : 1;
    const int32_t dx = (p.x - pointerCentre.x) / cw;
    const int32_t dy = (p.y - pointerCentre.y) / ch;
    IPoint q = p;
    int32_t key = 0;
    if (dx != 0 && (horizontalFirst != 0 || dy == 0)) {
        if (dx > 0) {
            key = KeyCode::RIGHT;
            q.x -= cw;
        } else {
            key = KeyCode::LEFT;
            q.x += cw;
        }
    } else if (dy != 0) {
        if (dy > 0) {
            key = KeyCode::UP;
            q.y -= ch;
        } else {
            key = KeyCode::DOWN;
            q.y += ch;
        }
    }
    horizontalFirst = horizontalFirst == 0 ? 1 : 0;
    if ((dx != 0 || dy != 0) && mouseScrollingOff == 0)
        putPointer(q);
    if (blockCursorMode && (key == KeyCode::UP || key == KeyCode::DOWN))
        key = 0;
    if (key != 0 && mouseScrollingOff == 0) {
        processKey(key, false);
        return true;
    }
    return false;
}
