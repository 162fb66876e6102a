/*
 * Turns script text into a flat list of steps, reading one command per line. parseScript cuts off
 * a line, splits it into words, takes an optional "job" mark and the command, then checks the
 * arguments and their ranges before it narrows them to 32 bits and adds the step. A key line adds
 * one step per key and a text line one per character, all with the same line number and job mark.
 * The first error ends the parse with a message that names the line and with no steps, so a script
 * is taken whole or not at all.
 */
#include "platform/headless/Script.h"

#include <cctype>
#include <charconv>
#include <string>

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words are views into the line, not copies, so the line must outlive them. parseScript also
// relies on this to work out where in the line a word ends.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Takes a token only if the whole of it is a number that fits: "-5" passes, while "+5", "12a", an
// empty token and an overflowing value fail. The value may have been written even on failure, as
// with the 12 of "12a".
bool number(std::string_view s, int64_t& value) {
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// Both bounds are included.
bool within(const int64_t* values, size_t count, int64_t low, int64_t high) {
    for (size_t i = 0; i < count; ++i)
        if (values[i] < low || values[i] > high) return false;
    return true;
}

std::string range(int64_t low, int64_t high) { return std::to_string(low) + " to " + std::to_string(high); }

struct NamedKey {
    const char* name;
    KeyStroke::Key key;
};
using K = KeyStroke::Key;
// Names must be lower case here, because the lookup lowers the script's word before comparing.
// Several names may stand for one key.
const NamedKey namedKeys[] = {
    {"esc", K::escape}, {"escape", K::escape}, {"tab", K::tab}, {"backspace", K::backspace}, {"bs", K::backspace},
    {"enter", K::enter}, {"return", K::enter}, {"kpenter", K::keypadEnter}, {"space", K::space},
    {"insert", K::insert}, {"ins", K::insert}, {"delete", K::del}, {"del", K::del}, {"home", K::home},
    {"end", K::end}, {"pgup", K::pageUp}, {"pageup", K::pageUp}, {"pgdn", K::pageDown}, {"pagedown", K::pageDown},
    {"left", K::left}, {"right", K::right}, {"up", K::up}, {"down", K::down},
    {"f1", K::f1}, {"f2", K::f2}, {"f3", K::f3}, {"f4", K::f4}, {"f5", K::f5}, {"f6", K::f6}, {"f7", K::f7},
    {"f8", K::f8}, {"f9", K::f9}, {"f10", K::f10}, {"f11", K::f11}, {"f12", K::f12},
    {"shift", K::shift}, {"ctrl", K::ctrl}, {"alt", K::alt}, {"altgr", K::altGr}, {"capslock", K::capsLock},
    {"numlock", K::numLock}, {"scrolllock", K::scrollLock}, {"pause", K::pause}, {"printscreen", K::printScreen},
    {"sysrq", K::sysRq}, {"break", K::breakKey},
    {"kp0", K::keypad0}, {"kp1", K::keypad1}, {"kp2", K::keypad2}, {"kp3", K::keypad3}, {"kp4", K::keypad4},
    {"kp5", K::keypad5}, {"kp6", K::keypad6}, {"kp7", K::keypad7}, {"kp8", K::keypad8}, {"kp9", K::keypad9},
    {"kpdot", K::keypadPoint}, {"kpplus", K::keypadPlus}, {"kpminus", K::keypadMinus},
    {"kpstar", K::keypadMultiply}, {"kpslash", K::keypadDivide},
};

// The length of the UTF-8 character that starts with this byte.
size_t utf8Length(unsigned char lead) {
    // A continuation byte, 0x80 to 0xBF, counts as a character of length 1, so malformed text
    // still moves forward and the caller's loop ends.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

bool parseKeyName(std::string_view name, KeyStroke& stroke) {
    // Cleared first, so modifiers from an earlier key do not leak into this one when the caller
    // reuses the stroke.
    stroke = KeyStroke{};
    for (;;) {
        // The head is the text up to and including the first plus, or nothing when there is none.
        // "ctrl+shift+f1" loses "ctrl+", then "shift+", and leaves "f1" for the lookup.
        std::string head = lower(name.substr(0, name.find('+') == std::string_view::npos ? 0 : name.find('+') + 1));
        // Stops when nothing would follow the head, which keeps the plus usable as a key: "ctrl++"
        // loses "ctrl+", and the "+" that remains is taken as a character. A bare "shift+" stays
        // whole and then fails as an unknown key.
        if (name.size() <= head.size()) break;
        if (head == "shift+") stroke.shift = true;
        else if (head == "ctrl+") stroke.ctrl = true;
        else if (head == "alt+") stroke.alt = true;
        else break;
        name.remove_prefix(head.size());
    }
    if (name.empty()) return false;
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        // Single characters are limited to visible ASCII; a blank has to be written as "space".
        if (c < 0x21 || c > 0x7E) return false;
        stroke.key = K::character;
        // Letter case and the shift flag are brought into line: "A" sets shift, and "shift+a"
        // yields the character A with shift. Other characters stay as written, so "shift+1" is the
        // character 1 with shift set.
        if (std::isalpha(c)) {
            if (std::isupper(c)) stroke.shift = true;
            c = static_cast<unsigned char>(stroke.shift ? std::toupper(c) : c);
        }
        stroke.character = c;
        return true;
    }
    std::string key = lower(name);
    for (const NamedKey& k : namedKeys) {
        if (key == k.name) {
            stroke.key = k.key;
            return true;
        }
    }
    return false;
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int32_t lineNumber = 0;
    // Returns a copy of the result with the steps cleared. A desktop size read earlier is not
    // cleared, so a caller has to test the error before using anything else.
    auto fail = [&](const std::string& what) {
        out.error = "line " + std::to_string(lineNumber) + ": " + what;
        out.steps.clear();
        return out;
    };
    while (!text.empty()) {
        // The last line may lack a newline: the search then yields npos, substr takes the rest,
        // and the text is emptied so the loop ends.
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Drops the carriage return of a CRLF line end, which would otherwise be typed by a text
        // step.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> w = words(line);
        // Blank and comment lines are skipped after being counted, so error messages give the line
        // as an editor shows it. A # starts a comment only at the front of a line: "key a # b"
        // presses a, # and b.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptStep step;
        step.line = lineNumber;
        size_t first = 0;
        if (lower(w[0]) == "job") {
            step.duringJob = true;
            first = 1;
            if (w.size() < 2) return fail("\"job\" needs a step after it");
        }
        std::string command = lower(w[first]);
        std::vector<std::string_view> args(w.begin() + first + 1, w.end());
        // Reads count numbers starting at argument from, and fails if there are too few or one is
        // malformed. Surplus arguments are not noticed here, so each caller checks the total
        // itself.
        auto numbers = [&](size_t from, size_t count, int64_t* values) {
            if (args.size() < from + count) return false;
            for (size_t i = 0; i < count; ++i)
                if (!number(args[from + i], values[i])) return false;
            return true;
        };
        using Kind = ScriptStep::Kind;
        if (command == "desktop") {
            int64_t v[2];
            // The size takes effect when the script is set and not when a step runs, so a change
            // in the middle of a script could not be played at its place.
            if (!out.steps.empty()) return fail("\"desktop\" must come before every other step");
            if (args.size() != 2 || !numbers(0, 2, v) ||
                !within(v, 2, scriptLimits::smallestDesktop, scriptLimits::largestSize))
                return fail("\"desktop\" needs a width and a height in pixels (" +
                            range(scriptLimits::smallestDesktop, scriptLimits::largestSize) + ")");
            out.hasDesktop = true;
            out.desktop = ISize(int32_t(v[0]), int32_t(v[1]));
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            if (args.empty()) return fail("\"" + command + "\" needs a key");
            if (command != "key" && args.size() != 1) return fail("\"" + command + "\" takes one key");
            step.kind = command == "key" ? Kind::key : command == "keydown" ? Kind::keyDown : Kind::keyUp;
            // The step is reused for each key on the line, and parseKeyName resets the stroke, so
            // "key ctrl+a b" gives ctrl+a and then a plain b.
            for (std::string_view name : args) {
                if (!parseKeyName(name, step.stroke)) return fail("unknown key \"" + std::string(name) + "\"");
                out.steps.push_back(step);
            }
        } else if (command == "text") {
            // The rest of the line after "text" and one blank, as typed.
            size_t at = size_t(w[first].data() - line.data()) + w[first].size();
            // Skips exactly one character after the word, so further blanks are typed: "text", two
            // blanks and "hi" gives three steps, a blank, h and i. The test keeps at + 1 within
            // the line, where substr would otherwise throw.
            std::string_view rest = at < line.size() ? line.substr(at + 1) : std::string_view();
            step.kind = Kind::text;
            for (size_t i = 0; i < rest.size();) {
                // A multibyte character cut off by the end of the line is shortened to the bytes
                // that are there.
                size_t n = std::min(utf8Length(static_cast<unsigned char>(rest[i])), rest.size() - i);
                step.text = std::string(rest.substr(i, n));
                out.steps.push_back(step);
                i += n;
            }
        } else if (command == "click" || command == "dblclick" || command == "mousedown" || command == "mouseup" ||
                   command == "chord" || command == "move") {
            size_t from = 0;
            if (!args.empty() && lower(args[0]) == "px") {
                step.pixels = true;
                from = 1;
            }
            // The third value is the button, 1 unless the line names another.
            int64_t v[3] = {0, 0, 1};
            bool hasButton = command != "chord" && command != "move";
            // Cannot wrap around, since from is 1 only when there is a first argument.
            size_t count = args.size() - from;
            if (!numbers(from, 2, v) || count > (hasButton ? 3u : 2u) || (count == 3 && !numbers(from + 2, 1, v + 2)) ||
                v[2] < 1 || v[2] > 3)
                return fail("\"" + command + "\" needs a column and a row (or px X Y)" +
                            (hasButton ? std::string(" and may name button 1, 2 or 3") : std::string()));
            const int32_t farthest = step.pixels ? scriptLimits::farthestPixel : scriptLimits::farthestCell;
            // Negative positions are allowed, so a step can point outside the window on either
            // side. Checking the range first makes the 32-bit casts below lossless.
            if (!within(v, 2, -farthest, farthest))
                return fail("\"" + command + "\" takes " + (step.pixels ? "pixels" : "cells") + " from " +
                            range(-farthest, farthest));
            step.point = IPoint(int32_t(v[0]), int32_t(v[1]));
            // Scripts count buttons from 1, steps from 0, so "click 5 3 2" presses button 1 at
            // column 5, row 3.
            step.button = int32_t(v[2] - 1);
            step.kind = command == "click"       ? Kind::click
                        : command == "dblclick"  ? Kind::doubleClick
                        : command == "mousedown" ? Kind::mouseDown
                        : command == "mouseup"   ? Kind::mouseUp
                        : command == "chord"     ? Kind::chord
                                                 : Kind::move;
            out.steps.push_back(step);
        } else if (command == "wait") {
            int64_t v[1];
            if (args.size() != 1 || !numbers(0, 1, v) || v[0] < 0) return fail("\"wait\" needs milliseconds");
            if (v[0] > scriptLimits::longestWaitMs)
                return fail("\"wait\" takes at most " + std::to_string(scriptLimits::longestWaitMs) + " milliseconds");
            step.kind = Kind::wait;
            // A wait of 0 is accepted; it takes a turn of the message loop without moving the
            // clock.
            step.milliseconds = v[0];
            out.steps.push_back(step);
        } else if (command == "moveframe" || command == "resize") {
            int64_t v[2];
            if (args.size() != 2 || !numbers(0, 2, v)) return fail("\"" + command + "\" needs two numbers");
            if (command == "resize" && !within(v, 2, 1, scriptLimits::largestSize))
                return fail("\"resize\" needs a width and a height in pixels (" + range(1, scriptLimits::largestSize) +
                            ")");
            if (command == "moveframe" &&
                !within(v, 2, scriptLimits::lowestFramePoint, scriptLimits::highestFramePoint))
                return fail("\"moveframe\" needs a point on or near the desktop (" +
                            range(scriptLimits::lowestFramePoint, scriptLimits::highestFramePoint) + " each way)");
            step.kind = command == "moveframe" ? Kind::frameMove : Kind::frameResize;
            // The same two numbers fill both the point and the size; the step's kind decides which
            // of them is read when it runs.
            step.point = IPoint(int32_t(v[0]), int32_t(v[1]));
            step.size = ISize(int32_t(v[0]), int32_t(v[1]));
            out.steps.push_back(step);
        } else if (command == "minimize" || command == "restore" || command == "close") {
            if (!args.empty()) return fail("\"" + command + "\" takes nothing after it");
            step.kind = command == "minimize" ? Kind::minimize : command == "restore" ? Kind::restore : Kind::close;
            out.steps.push_back(step);
        } else if (command == "focus" || command == "numlock") {
            std::string a = args.size() == 1 ? lower(args[0]) : "";
            if (command == "focus" && (a == "in" || a == "out")) {
                step.kind = a == "in" ? Kind::focusIn : Kind::focusOut;
            } else if (command == "numlock" && (a == "on" || a == "off")) {
                step.kind = Kind::numLock;
                step.flag = a == "on";
            } else {
                return fail(command == "focus" ? "\"focus\" needs in or out" : "\"numlock\" needs on or off");
            }
            out.steps.push_back(step);
        } else if (command == "screen") {
            size_t at = size_t(w[first].data() - line.data()) + w[first].size();
            // Takes the rest of the line instead of the split words, so a file name may contain
            // blanks. Unlike the text step, this one trims blanks at both ends.
            std::string_view rest = at < line.size() ? line.substr(at + 1) : std::string_view();
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
            if (rest.empty()) return fail("\"screen\" needs a file name");
            step.kind = Kind::screen;
            step.text = std::string(rest);
            out.steps.push_back(step);
        } else {
            return fail("unknown step \"" + std::string(w[first]) + "\"");
        }
    }
    // Text that holds only blank and comment lines ends up here too, as a valid script without
    // steps.
    return out;
}
