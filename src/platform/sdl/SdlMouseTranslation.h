#pragma once
// Mouse positions and buttons from SDL into the layer's terms, and the
// virtual pointer of pointer capture.
//
// SDL counts y downward from the window's top; the layer counts pixels from
// the lower left corner. While a window holds the pointer capture the back
// end puts SDL into relative mode (the pointer is hidden and confined, and
// SDL reports movements only) and keeps a virtual pointer that the
// movements push around the desktop. Setting the pointer position then moves
// the virtual pointer, since warping the real one is refused by some window
// systems. The translation touches no display.

#include "platform/core/Geometry.h"

#include <cstdint>

// The layer's button of an SDL button (SDL_BUTTON_LEFT ...): 0 the first
// (left), 1 the second (right), 2 the third (middle); -1 for the others.
int buttonOf(uint8_t sdlButton);

// A point of SDL's window coordinates in the client's, from its lower left
// corner.
IPoint clientPointOf(int x, int y, int clientHeight);

class SdlVirtualPointer {
public:
    // The desktop the pointer stays on (layer coordinates).
    void setDesktop(const IRectangle& desktop) { bounds = desktop; }

    // Where the real pointer is: a point of the client area given in SDL's
    // window coordinates, with the client rectangle on the desktop.
    void followWindow(int x, int y, const IRectangle& clientOnDesktop);
    // A relative movement as SDL reports it (y downward), kept on the desktop.
    void moveBy(int dx, int dy);
    // The program sets the position (desktop coordinates).
    void moveTo(const IPoint& desktopPoint);

    IPoint position() const { return at; }
    IPoint positionIn(const IRectangle& clientOnDesktop) const { return at - clientOnDesktop.bottomLeft(); }

private:
    void clamp();
    IRectangle bounds{0, 0, 1, 1};
    IPoint at;
};
