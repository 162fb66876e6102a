// The headless input script: any text parses either into steps whose
// numbers a window system could deliver, or into an error naming a line of
// the text.

#include "FuzzCheck.h"
#include "platform/headless/Script.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Both ends are included. The int64_t parameters take the int32_t and long values of the callers
// without narrowing.
bool within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedScript parsed = parseScript(text);
    // Starts at 1 because text without a line break is still one line; "a\nb\n" counts as 3, which
    // allows for a position after the last break.
    int64_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    // An error and steps exclude each other. The starting value 0 of line is outside the accepted
    // range, and sscanf must return 1, which means that the message begins with "line" and a
    // number.
    if (!parsed.error.empty()) {
        long line = 0;
        fuzzCheck(std::sscanf(parsed.error.c_str(), "line %ld: ", &line) == 1 && line >= 1 && line <= lines,
                  "an error that names no line of the script");
        fuzzCheck(parsed.steps.empty(), "steps kept beside an error");
        return 0;
    }
    using Kind = ScriptStep::Kind;
    namespace limit = scriptLimits;
    // The size is looked at only if the script set a desktop.
    if (parsed.hasDesktop)
        fuzzCheck(within(parsed.desktop.width, limit::smallestDesktop, limit::largestSize) &&
                      within(parsed.desktop.height, limit::smallestDesktop, limit::largestSize),
                  "a desktop outside the limits");
    for (const ScriptStep& step : parsed.steps) {
        fuzzCheck(within(step.line, 1, lines), "a step on no line of the script");
        switch (step.kind) {
        case Kind::mouseDown:
        case Kind::mouseUp:
        case Kind::click:
        case Kind::doubleClick:
        case Kind::chord:
        case Kind::move: {
            // A step's point is in pixels or in cells, each with its own limit; the range is
            // symmetric, so negative positions are accepted.
            const int32_t farthest = step.pixels ? limit::farthestPixel : limit::farthestCell;
            fuzzCheck(within(step.point.x, -farthest, farthest) && within(step.point.y, -farthest, farthest),
                      "a mouse step outside the limits");
            // Steps hold the button counted from 0, while the message counts from 1: 0 to 2 here
            // are buttons 1 to 3.
            fuzzCheck(within(step.button, 0, 2), "a button other than 1, 2 or 3");
            break;
        }
        case Kind::wait:
            fuzzCheck(within(step.milliseconds, 0, limit::longestWaitMs), "a wait outside the limits");
            break;
        case Kind::frameMove:
            // Frame positions have separate low and high limits, unlike the symmetric range of the
            // mouse steps.
            fuzzCheck(within(step.point.x, limit::lowestFramePoint, limit::highestFramePoint) &&
                          within(step.point.y, limit::lowestFramePoint, limit::highestFramePoint),
                      "a frame move outside the limits");
            break;
        case Kind::frameResize:
            // The lower bound is 1, not smallestDesktop, which applies to the desktop alone.
            fuzzCheck(within(step.size.width, 1, limit::largestSize) && within(step.size.height, 1, limit::largestSize),
                      "a resize outside the limits");
            break;
        // Sizes are in bytes: four is the longest UTF-8 encoding of one character.
        case Kind::text: fuzzCheck(!step.text.empty() && step.text.size() <= 4, "a text step of no character"); break;
        case Kind::screen: fuzzCheck(!step.text.empty(), "a screen step without a file"); break;
        // Other kinds get no check beyond their line number, so a new kind that carries numbers
        // needs a case of its own.
        default: break;
        }
    }
    return 0;
}
