#pragma once
// When to place the SDL window where the program asks, and when to tell the
// program where the window manager put it.
//
// The program places its frame by the client rectangle it wants; the window
// manager may answer with another place or size (a tiling manager, a
// screen edge, decorations it adds). That answer is final: when the program,
// told of it, asks again for the same rectangle, the window stays where the
// manager put it, so neither side answers the other forever and the frame
// does not creep by the decorations' size at every round. A later change
// (the user moves or sizes the window) is told to the program, whose new
// request is placed again. The decision touches no display.

#include "platform/core/Geometry.h"

#include <optional>

class WindowPlacement {
public:
    // The program asks for request while the window shows at actual: true
    // when the window is to be moved and sized to request.
    bool shouldPlace(const IRectangle& request, const IRectangle& actual);

    // The window shows at actual while the program believes known: true
    // when the program is to be told of actual.
    bool shouldReport(const IRectangle& actual, const IRectangle& known);

private:
    std::optional<IRectangle> lastRequest;
    std::optional<IRectangle> answer; // the manager's answer to lastRequest, when it differed
    bool awaitingAnswer = false;      // placed; the next look at the window sees the answer
    bool answerReported = false;      // the program has been told of the answer once
};
