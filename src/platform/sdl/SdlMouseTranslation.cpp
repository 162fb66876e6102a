/*
 * Flips SDL's downward y into the layer's upward y and tracks a desktop position, which moveBy()
 * and moveTo() clamp while followWindow() takes it as given.
 */
#include "platform/sdl/SdlMouseTranslation.h"

#include <SDL2/SDL_mouse.h>

#include <algorithm>

int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

IPoint clientPointOf(int x, int y, int clientHeight) {
    // With a height of 400, row 0 becomes 399 and row 399 becomes 0.
    return IPoint(x, clientHeight - 1 - y);
}

void SdlVirtualPointer::clamp() {
    // std::clamp needs its lower limit not above its upper one, which empty bounds would break.
    if (bounds.isEmpty()) return;
    at.x = std::clamp(at.x, bounds.minX, bounds.maxX - 1);
    at.y = std::clamp(at.y, bounds.minY, bounds.maxY - 1);
}

void SdlVirtualPointer::followWindow(int x, int y, const IRectangle& clientOnDesktop) {
    at = clientOnDesktop.bottomLeft() + clientPointOf(x, y, clientOnDesktop.height());
}

void SdlVirtualPointer::moveBy(int dx, int dy) {
    at = at + IPoint(dx, -dy);
    clamp();
}

void SdlVirtualPointer::moveTo(const IPoint& desktopPoint) {
    at = desktopPoint;
    clamp();
}
