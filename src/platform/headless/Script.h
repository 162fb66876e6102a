#pragma once
// The headless back end's input script: one step per line (the README
// describes it). Parsing is separate from running, so a bad script is
// reported before anything runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/InputInjection.h"

struct ScriptStep {
    enum class Kind {
        key,          // stroke: press and release
        keyDown,      // stroke: press (a modifier stays down)
        keyUp,        // stroke: release
        text,         // text: one character's UTF-8 bytes
        mouseDown, mouseUp, click, doubleClick, chord,
        move,
        wait,         // milliseconds
        frameMove,    // point: new lower left corner
        frameResize,  // size: new frame size, upper left corner kept
        minimize, restore,
        close,
        focusIn, focusOut,
        numLock,      // flag
        screen,       // text: file name
    };
    Kind kind = Kind::key;
    bool duringJob = false;
    int32_t line = 0;
    KeyStroke stroke;
    std::string text;
    // Mouse steps: the cell (1-based) of the text window, or a pixel of the
    // frame's client when pixels is set.
    IPoint point;
    bool pixels = false;
    int32_t button = 0;
    ISize size;
    int64_t milliseconds = 0;
    bool flag = false;
};

// What the numbers of a step may be. They keep every step within what a
// window system could deliver: no window larger than the largest desktop, no
// point further off it than a desktop's width, and coordinates that the
// 16-bit positions of mouse messages can carry.
namespace scriptLimits {
inline constexpr int32_t smallestDesktop = 100;
inline constexpr int32_t largestSize = largestFrameSize;  // desktop and window, each way
inline constexpr int32_t lowestFramePoint = -largestSize;
inline constexpr int32_t highestFramePoint = 2 * largestSize;
inline constexpr int32_t farthestCell = 999;             // cells -999 to 999
inline constexpr int32_t farthestPixel = 2 * largestSize;  // pixels -16384 to 16384
inline constexpr int64_t longestWaitMs = 24LL * 60 * 60 * 1000;  // one day
}  // namespace scriptLimits

struct ParsedScript {
    std::vector<ScriptStep> steps;
    // A leading "desktop W H" line.
    bool hasDesktop = false;
    ISize desktop;
    // Empty when the script is sound; else "line N: what is wrong".
    std::string error;
};

ParsedScript parseScript(std::string_view text);

// A key as the script names it ("esc", "ctrl+f", "shift+f6", "kp7", "a",
// "F"); false for a name it does not know.
bool parseKeyName(std::string_view name, KeyStroke& stroke);
