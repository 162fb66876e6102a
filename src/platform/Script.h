#pragma once
// The headless back end's input script: one step per line (the README
// describes it). Parsing is separate from running, so a bad script is
// reported before anything runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/InputInjection.h"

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
