/*
 * Builds random test scripts as lists of text lines, one command to a line. generateScript seeds
 * one RandomSource, writes the lines that open the screen, then calls step in a loop with the
 * percentages mixOf gives for that screen. step picks a kind of line and hands the rest to the
 * helper for text, mouse, window, wait or key. They share the one source by reference, so adding,
 * dropping or moving a draw changes what a seed produces from there on. The screen lookups read a
 * constant table and need no setup.
 */
#include "ScriptGenerator.h"

#include "RandomSource.h"

#include <string>

namespace {

// The one table behind allScreens, screenNamed and screenName. A Screen value without a row here
// can't be found by name and is shown as "?".
const std::vector<ScreenInfo> screens = {
    {Screen::prompt, "prompt"},   {Screen::results, "results"},    {Screen::resultsLarge, "results-large"},
    {Screen::setup, "setup"},     {Screen::fileList, "file-list"}, {Screen::dirScan, "dir-scan"},
};

// Keys that move, accept, go back or toggle, on every screen.
const std::vector<std::string> moveKeys = {
    "up", "down", "left", "right", "home", "end", "pgup", "pgdn", "tab", "shift+tab", "enter", "kpenter",
    "space", "backspace", "del", "ins", "shift+up", "shift+down", "shift+pgdn", "shift+pgup", "ctrl+left",
    "ctrl+right", "ctrl+home", "ctrl+end", "ctrl+enter", "shift+left", "shift+right", "ctrl+pgup", "ctrl+pgdn",
};

const std::vector<std::string> otherKeys = {
    "f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7",  "f8",  "f9",  "f10", "f11", "f12", "shift+f6", "shift+f5",
    "shift+f1", "shift+f9", "ctrl+f", "ctrl+n", "ctrl+f12", "alt+f4", "alt+x", "ctrl+c", "kp0", "kp5", "kp7",
    "kp9", "kpplus", "kpminus", "kpstar", "kpslash", "kpdot", "capslock", "scrolllock", "pause", "printscreen",
    "sysrq", "break", "altgr", "shift", "ctrl", "alt", "insert",
};

// Typed characters: every printable one but the path separators, so no
// edit of a name can reach outside the run's folder by itself.
const std::string typable =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,_*?#$:;-+=!@%^&()'\"<>[]{}|~`";

// Texts the prompts and panels know, and names of the run's files.
const std::vector<std::string> words = {
    "old.c", "new.c", "*.c", "x*.c", "?1.c", "a", "b", "$SETUP", "$setup", "YES", "NO", "Y", "N", "LINE",
    "WORD", "PGM", "TEXT", "PRTONLY", "NEWONLY", "OLDONLY", "PRTSTAT", "LASER", "POSTSCRIPT", "QUEUED",
    "DOT-MATRIX", "UDOT-MATRIX", "DESKJET", "HPGL", "HTML", "OTHER", "ROLL", "20", "129", "324", "325", "0",
    "5", "9999", "10000", "-1", "99999999999", "10 EVERY 5", "8,16,24", "1", "320", "6-6 73-80",
    "1-2147483647", "5-3", "^E", "12 ^E", "27 ^&l0O", "14 ^&d0D", "999 ^^", "PORTRAIT", "LANDSCAPE", "A4",
    "LEGAL", "LETTER", "16.67", "4.9", "30", "\"a b.c\"", "x.lst", "out.lst", "NONE", "+-123,456.7890",
    "begin end", "ID*", "main", "int", "a*", "big-old.txt", "big-new.txt", "a*", "b*",
};

// 60 percent of texts come from the word list; the others are 1 to 14 random characters, so the
// result is never empty.
std::string randomText(RandomSource& r) {
    if (r.chance(60))
        return r.pick(words);
    std::string text;
    for (int64_t n = r.between(1, 14); n > 0; --n)
        text += typable[size_t(r.between(0, int64_t(typable.size()) - 1))];
    return text;
}

// One roll sets the bands: 1-55 a move key, 56-75 another key, 76-90 a plain character, 91-100 a
// letter with ctrl or alt.
std::string key(RandomSource& r) {
    const int64_t kind = r.between(1, 100);
    if (kind <= 55)
        return r.pick(moveKeys);
    if (kind <= 75)
        return r.pick(otherKeys);
    // Drawn before the last two bands part, so a space in the ctrl or alt band also ends as
    // "space". The name is needed because a bare blank would leave the key line without a visible
    // key.
    std::string c(1, typable[size_t(r.between(0, int64_t(typable.size()) - 1))]);
    if (c == " ")
        return "space";
    if (kind <= 90)
        return c;
    const char letter = char('a' + r.between(0, 25));
    return std::string(r.chance(50) ? "ctrl+" : "alt+") + letter;
}

std::string mouse(RandomSource& r) {
    // Repeated entries are weights: a click has 3 chances in 10, a chord 1.
    static const std::vector<std::string> kinds = {"click", "click", "click", "dblclick", "dblclick",
                                                   "mousedown", "mouseup", "chord", "move", "move"};
    const std::string& kind = r.pick(kinds);
    std::string where;
    if (r.chance(10))
        where = "px " + std::to_string(r.between(-20, 1300)) + " " + std::to_string(r.between(-20, 900));
    else
        where = std::to_string(r.between(0, 82)) + " " + std::to_string(r.between(0, 42));
    std::string line = kind;
    line += ' ';
    line += where;
    // The optional last number, 1 to 3, goes only on clicks, double clicks, mousedown and mouseup.
    if (kind != "chord" && kind != "move" && r.chance(40))
        line.append(" ").append(std::to_string(r.between(1, 3)));
    return line;
}

// Cases 1 and 2 share resize, giving it 2 chances in 9. Closing needs case 9 and then 5 percent,
// about 1 window line in 180, since it may end the run early.
std::string window(RandomSource& r) {
    switch (r.between(1, 9)) {
    case 1:
    case 2: return "resize " + std::to_string(r.between(100, 2400)) + " " + std::to_string(r.between(80, 1800));
    case 3: return "moveframe " + std::to_string(r.between(-400, 1400)) + " " + std::to_string(r.between(-300, 1000));
    case 4: return "minimize";
    case 5: return "restore";
    case 6: return "focus out";
    case 7: return "focus in";
    case 8: return r.chance(50) ? "numlock off" : "numlock on";
    default: return r.chance(5) ? "close" : "focus in";
    }
}

std::string wait(RandomSource& r) {
    const int64_t kind = r.between(1, 100);
    const int64_t ms = kind <= 70 ? r.between(0, 250) : kind <= 95 ? r.between(250, 1200) : r.between(1200, 4000);
    return "wait " + std::to_string(ms);
}

// How a screen mixes its steps, in percent of steps (Escape in per mille:
// it leaves most screens, and twice ends the program, so it stays rare).
struct Mix {
    int escape;
    int text;
    int mouse;
    int window;
    int wait;
    int job;     // marked for during a job
};

// Values follow the field order of Mix. What text, mouse, window and wait leave of 100 goes to
// keys: for the prompt 22+10+6+8 = 46, so 54 percent. Those four must not pass 100 together; job
// stands outside the sum.
Mix mixOf(Screen screen) {
    switch (screen) {
    case Screen::prompt: return {3, 22, 10, 6, 8, 0};
    case Screen::results: return {3, 4, 18, 6, 10, 3};
    case Screen::resultsLarge: return {3, 4, 16, 6, 10, 8};
    case Screen::setup: return {5, 22, 10, 4, 6, 0};
    case Screen::fileList: return {3, 10, 16, 6, 8, 2};
    case Screen::dirScan: return {3, 8, 12, 6, 10, 8};
    }
    return {};
}

std::string step(RandomSource& r, const Mix& mix) {
    // Escape has its own roll of 1000, so the percentages below apply to the steps that remain.
    if (r.between(1, 1000) <= mix.escape)
        return "key esc";
    const int64_t roll = r.between(1, 100);
    // edge grows with each test, turning shares into bands. For the prompt, text takes 1-22, mouse
    // 23-32, window 33-38, wait 39-46 and keys the rest. Each test must run in turn for the sum to
    // be right.
    int64_t edge = 0;
    if (roll <= (edge += mix.text))
        return "text " + randomText(r);
    if (roll <= (edge += mix.mouse))
        return mouse(r);
    if (roll <= (edge += mix.window))
        return window(r);
    if (roll <= (edge += mix.wait))
        return wait(r);
    // Presses and releases are drawn independently, so a modifier can stay down over many later
    // lines.
    if (r.chance(4)) {
        static const std::vector<std::string> held = {"shift", "ctrl", "alt"};
        return std::string(r.chance(60) ? "keydown " : "keyup ") + r.pick(held);
    }
    return "key " + key(r);
}

}  // namespace

const std::vector<ScreenInfo>& allScreens() { return screens; }

// screen is written only on a match; on false it keeps the caller's value.
bool screenNamed(const std::string& name, Screen& screen) {
    for (const ScreenInfo& s : screens)
        if (name == s.name) {
            screen = s.screen;
            return true;
        }
    return false;
}

const char* screenName(Screen screen) {
    for (const ScreenInfo& s : screens)
        if (s.screen == screen)
            return s.name;
    return "?";
}

std::vector<std::string> generateScript(Screen screen, uint64_t seed, int steps) {
    // Unsigned arithmetic wraps, so any seed is valid. Adding the screen's number gives screens
    // different starting values for the same seed.
    RandomSource r(seed * 0x100000001B3ULL + uint64_t(screen) + 1);
    std::vector<std::string> lines;
    // These opening lines come on top of steps: setup returns steps + 2 lines, the file list steps
    // + 1.
    switch (screen) {
    case Screen::setup:
        lines = {"text $SETUP", "key enter"};
        break;
    case Screen::fileList:
        // The old file's prompt holds the pattern; Enter lists it.
        lines = {"key enter"};
        break;
    default:
        break;
    }
    const Mix mix = mixOf(screen);
    for (int i = 0; i < steps; ++i) {
        std::string line = step(r, mix);
        // With a job share of 0 the test stops before chance, so no draw is spent. Otherwise the
        // prefix can go before any kind of step, waits included.
        if (mix.job > 0 && r.chance(mix.job))
            line = "job " + line;
        lines.push_back(line);
    }
    return lines;
}
