/*
 * Runs the program without a display by replaying script steps against a virtual clock. Each call
 * of waitForInput does one thing: it lets virtual time pass, runs one step, blocks for a worker,
 * returns to queued events or deals with the end of the script. runStep turns a step into injected
 * input, mostly aimed at the primary frame, using the modifier and num lock state that earlier
 * steps left behind. What the program draws, beeps or shows comes back through the callbacks at
 * the end, which append to records under one mutex; the getters copy those records under the same
 * mutex.
 */
#include "platform/headless/HeadlessBackend.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/IFrameWindow.h"
#include "platform/core/IThread.h"
#include "platform/core/InputInjection.h"
#include "platform/core/ScreenText.h"
#include "platform/core/WindowCore.h"

namespace {
// Records keep at most this many drawings each; older ones are dropped, so a
// long batch run does not grow without bound.
constexpr size_t recordLimit = 200000;
}  // namespace

struct HeadlessBackend::State {
    Options options;
    // Virtual milliseconds, moved by script waits and advanceClock and not by real time.
    std::atomic<int64_t> clock{0};
    std::vector<ScriptStep> steps;
    // Index of the next step to run, so the step whose wait is still in progress is the one at
    // next - 1.
    size_t next = 0;
    int64_t waitLeft = 0;
    int32_t ended = 0;
    bool numLock = true;
    bool shiftHeld = false, ctrlHeld = false, altHeld = false;

    // Guards the records below it. The script position, the wait and the modifier flags above are
    // used without it.
    mutable std::mutex recordMutex;
    std::deque<DrawnText> texts;
    std::deque<ScrollDrawing> scrolls;
    std::vector<BeepSound> beeps;
    std::vector<std::string> titles;
    std::vector<PointerChange> pointer;
    std::vector<int32_t> helpPanels;
};

// A script that does not parse is reported and leaves the step list empty, but construction goes
// on. A desktop step in a good script replaces the size given in the options.
HeadlessBackend::HeadlessBackend(Options options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    std::string error = setScript(state_->options.script);
    if (!error.empty()) std::fprintf(stderr, "marblisk: input script %s\n", error.c_str());
}

HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend* HeadlessBackend::active() {
    return dynamic_cast<HeadlessBackend*>(&platformBackend());
}

// _Exit skips destructors and exit handlers and need not flush open streams, hence the explicit
// flush before it.
[[noreturn]] static void badEnvironment(const std::string& what) {
    std::fprintf(stderr, "marblisk: %s\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(HeadlessBackend::exitStatusBadScript);
}

std::unique_ptr<HeadlessBackend> HeadlessBackend::fromEnvironment() {
    Options options;
    options.whenScriptEnds = WhenScriptEnds::exitProcess;
    if (const char* desktop = std::getenv("MARBLISK_DESKTOP"); desktop && *desktop) {
        // WxH read as the script's own "desktop W H" step, with its limits.
        std::string asStep = std::string("desktop ") + desktop;
        const size_t by = asStep.find('x');
        // "800x600" becomes "desktop 800 600", which the script parser then checks. "800 600"
        // would parse as well, so the missing x is tested separately below.
        if (by != std::string::npos) asStep[by] = ' ';
        ParsedScript parsed = parseScript(asStep);
        if (by == std::string::npos || !parsed.error.empty() || !parsed.hasDesktop)
            badEnvironment(std::string("MARBLISK_DESKTOP \"") + desktop + "\" is not a size like 1024x768 (" +
                           std::to_string(scriptLimits::smallestDesktop) + " to " +
                           std::to_string(scriptLimits::largestSize) + " each way)");
        // A desktop step in the script file still wins over this size, because the constructor's
        // setScript writes the same option later.
        options.desktop = parsed.desktop;
    }
    if (const char* name = std::getenv("MARBLISK_SCRIPT"); name && *name) {
        std::ifstream file(name, std::ios::binary);
        if (!file) badEnvironment(std::string("cannot read the input script ") + name + ": " + std::strerror(errno));
        std::stringstream text;
        text << file.rdbuf();
        // Parsed here only to find errors, since the constructor would merely print them and go
        // on; the constructor parses the same text again for its steps.
        ParsedScript parsed = parseScript(text.str());
        if (!parsed.error.empty()) badEnvironment(std::string("input script ") + name + ", " + parsed.error);
        options.script = text.str();
    }
    return std::make_unique<HeadlessBackend>(options);
}

// The cell sizes of the fixed table: points -> width x height / descender.
FontMetrics HeadlessBackend::tableMetrics(int32_t pointSize) {
    // Row 0 is for 2 points and row 16 for 18, so the row index is the point size less 2. For
    // example, 10 points is row 8: 8 x 16 with descender 3.
    static const int32_t table[17][3] = {
        {2, 4, 0},  {2, 5, 0},  {3, 7, 1},   {4, 8, 1},   {5, 10, 1},  {5, 11, 2},  {7, 13, 2},  {7, 14, 2},  {8, 16, 3},
        {9, 18, 3}, {10, 19, 3}, {10, 21, 4}, {11, 22, 4}, {12, 24, 4}, {13, 25, 5}, {14, 27, 5}, {14, 28, 5},
    };
    // Sizes outside the table take its nearest end, and the result reports the clamped size: 24
    // points gives 18 with a 14 x 28 cell. Without the clamp the row index could leave the table.
    int32_t p = std::clamp(pointSize, 2, 18);
    const int32_t* row = table[p - 2];
    return FontMetrics{p, row[0], row[1], row[2]};
}

// Parses before it changes anything, so an error leaves the running script intact. A good script
// starts at its first step with no wait pending, while the clock, num lock, held modifiers and end
// count carry over.
std::string HeadlessBackend::setScript(std::string_view text) {
    ParsedScript parsed = parseScript(text);
    if (!parsed.error.empty()) return parsed.error;
    if (parsed.hasDesktop) state_->options.desktop = parsed.desktop;
    state_->steps = std::move(parsed.steps);
    state_->next = 0;
    state_->waitLeft = 0;
    return "";
}

// Appends behind the steps not yet run, without touching the position or a wait in progress, so a
// script that was used up goes on with the new steps.
std::string HeadlessBackend::addScript(std::string_view text) {
    ParsedScript parsed = parseScript(text);
    if (!parsed.error.empty()) return parsed.error;
    state_->steps.insert(state_->steps.end(), parsed.steps.begin(), parsed.steps.end());
    return "";
}

// A last step that is a wait keeps the script in use until its time has passed.
bool HeadlessBackend::scriptUsedUp() const { return state_->next >= state_->steps.size() && state_->waitLeft == 0; }
int32_t HeadlessBackend::timesScriptEnded() const { return state_->ended; }
void HeadlessBackend::setWhenScriptEnds(WhenScriptEnds what) { state_->options.whenScriptEnds = what; }

// A negative amount counts as 0, so the clock does not run backwards.
void HeadlessBackend::advanceClock(int64_t ms) { state_->clock += std::max<int64_t>(0, ms); }

ISize HeadlessBackend::desktopSize() { return state_->options.desktop; }
FrameBorders HeadlessBackend::frameBorders() { return state_->options.borders; }
FontMetrics HeadlessBackend::fontMetrics(int32_t pointSize) { return tableMetrics(pointSize); }
int64_t HeadlessBackend::nowMs() { return state_->clock; }
// Empty because this class has no wait of its own to interrupt; the one blocking call is
// WindowCore's waitForWake.
void HeadlessBackend::wake() {}

// Returns after one action, so the message loop can handle the events and due timers that action
// caused before the next step runs. The order of the checks below matters: worker first, then
// queued events, then a pending wait, then the next step.
void HeadlessBackend::waitForInput(int64_t timeoutMs) {
    State& s = *state_;
    WindowCore& core = WindowCore::get();
    // Lets the pending wait pass up to the caller's timeout; a negative timeout sets no limit.
    // With 500 ms left and a timeout of 200, the clock moves by 200 and 300 ms stay for later
    // calls, so a timer due in between is not jumped over.
    auto advance = [&] {
        int64_t step = timeoutMs < 0 ? s.waitLeft : std::min(s.waitLeft, timeoutMs);
        s.clock += step;
        s.waitLeft -= step;
    };
    if (IThread::runningWorkers() > 0) {
        // A job runs: only steps marked for it go on; otherwise wait for the
        // worker's events.
        if (s.waitLeft > 0 && s.next > 0 && s.steps[s.next - 1].duringJob) {
            // The pending wait belongs to the step just behind next, and that step's job mark is
            // what lets time pass while a worker runs.
            advance();
            return;
        }
        if (s.waitLeft == 0 && s.next < s.steps.size() && s.steps[s.next].duringJob) {
            runStep(s.steps[s.next++]);
            return;
        }
        // Steps and waits without the mark are held back here: the thread blocks until WindowCore
        // is woken, and this call leaves the virtual clock alone.
        core.waitForWake(-1);
        return;
    }
    // A job that ended after the loop looked has left its end in the queue:
    // that comes first, before the next step.
    if (core.hasQueuedEvents())
        return;
    if (s.waitLeft > 0) {
        // The rest of a wait comes before the next step, otherwise a step would run ahead of its
        // time.
        advance();
        return;
    }
    if (s.next < s.steps.size()) {
        runStep(s.steps[s.next++]);
        return;
    }
    // Reached only with no worker running, nothing queued, no wait left and no step left, so no
    // further input can come from the script.
    scriptUsedUpWhileWaiting();
}

void HeadlessBackend::scriptUsedUpWhileWaiting() {
    ++state_->ended;
    if (state_->options.whenScriptEnds == WhenScriptEnds::exitProcess) {
        // Both streams are flushed by hand because _Exit need not do it, and the program's output
        // would be lost.
        std::fflush(stdout);
        std::string screen = screenTextOfAll();
        std::fprintf(stderr, "marblisk: the input script is used up while the program waits for input\n%s",
                     screen.c_str());
        std::fflush(stderr);
        std::_Exit(exitStatusScriptUsedUp);
    }
    // In stopLoop mode a program may start waiting again after its loop was stopped. The count is
    // not reset by a new script, and the 100001st such wait aborts the process.
    if (state_->ended > 100000) {
        // A program that keeps asking for input that never comes would spin.
        std::fprintf(stderr, "marblisk: the input script is used up and the program keeps waiting\n");
        std::abort();
    }
    IThread::current().stopProcessingMsgs();
}

void HeadlessBackend::runStep(const ScriptStep& step) {
    State& s = *state_;
    using Kind = ScriptStep::Kind;
    IFrameWindow* frame = WindowCore::get().primaryFrame();
    // Adds the modifiers held by earlier keydown steps to those the step names itself. After
    // "keydown shift", "key f1" goes out as shift and f1 until "keyup shift" runs. Num lock comes
    // from the script's state, whatever the stroke holds.
    auto withHeld = [&](KeyStroke k) {
        k.shift = k.shift || s.shiftHeld;
        k.ctrl = k.ctrl || s.ctrlHeld;
        k.alt = k.alt || s.altHeld;
        k.numLock = s.numLock;
        return k;
    };
    // A mouse position: a pixel of the client, or the centre of a cell of
    // the text window.
    auto clientPoint = [&]() -> IPoint {
        // Pixel positions are already relative to the client. Without a frame or a text window a
        // cell cannot be converted, and its numbers pass through unchanged.
        if (step.pixels || !frame) return step.point;
        IWindow* text = textWindowOf(frame);
        if (!text) return step.point;
        FontMetrics f = text->font().metrics();
        // The lower bound of 1 keeps a font height of zero from dividing by zero.
        int32_t rows = text->size().height / std::max(1, f.maxBaselineExtent);
        // Cells count from 1 at the top left, while y grows upwards from the bottom, so the row is
        // turned over. With an 8 x 16 font and a window 400 high there are 25 rows, and column 3,
        // row 2 gives x = 2 * 8 + 4 = 20 and y = 23 * 16 + 8 = 376.
        IPoint inText((step.point.x - 1) * f.averageCharWidth + f.averageCharWidth / 2,
                      (rows - step.point.y) * f.maxBaselineExtent + f.maxBaselineExtent / 2);
        // The text window need not share the client's origin, so the point goes through desktop
        // coordinates and then has the client's lower left corner subtracted.
        IPoint desktop = IWindow::mapPoint(inText, text, nullptr);
        return desktop - frame->clientRectFor(frame->rect()).bottomLeft();
    };
    switch (step.kind) {
    case Kind::key: {
        KeyStroke k = withHeld(step.stroke);
        injectKey(k);
        k.release = true;
        injectKey(k);
        break;
    }
    case Kind::keyDown:
    case Kind::keyUp: {
        KeyStroke k = withHeld(step.stroke);
        bool down = step.kind == Kind::keyDown;
        k.release = !down;
        // The flags change after withHeld has read them, so a plain "keydown shift" goes out
        // without the shift flag and the matching "keyup shift" with it. altgr changes none of the
        // three flags.
        if (k.key == KeyStroke::Key::shift) s.shiftHeld = down;
        if (k.key == KeyStroke::Key::ctrl) s.ctrlHeld = down;
        if (k.key == KeyStroke::Key::alt) s.altHeld = down;
        injectKey(k);
        break;
    }
    case Kind::text: injectText(step.text); break;
    case Kind::mouseDown:
    case Kind::mouseUp:
    case Kind::click:
    case Kind::doubleClick:
    case Kind::chord:
    case Kind::move: {
        if (!frame) break;
        IPoint at = clientPoint();
        if (step.kind == Kind::move) {
            injectMouseMove(*frame, at);
        } else if (step.kind == Kind::chord) {
            // Button 0 goes down first and up last, so both buttons are down together in between.
            injectMouseButton(*frame, 0, true, at);
            injectMouseButton(*frame, 1, true, at);
            injectMouseButton(*frame, 1, false, at);
            injectMouseButton(*frame, 0, false, at);
        } else {
            int presses = step.kind == Kind::doubleClick ? 2 : 1;
            // One loop serves four kinds: mousedown skips the release, mouseup skips the press, a
            // click does both and a double click does both twice. The clock is not moved between
            // the two presses.
            for (int i = 0; i < presses; ++i) {
                if (step.kind != Kind::mouseUp) injectMouseButton(*frame, step.button, true, at);
                if (step.kind != Kind::mouseDown) injectMouseButton(*frame, step.button, false, at);
            }
        }
        break;
    }
    case Kind::wait:
        // Only notes the time; later waitForInput calls let it pass.
        s.waitLeft = step.milliseconds;
        break;
    case Kind::frameMove:
        if (frame) injectFrameRect(*frame, IRectangle(step.point, frame->size()));
        break;
    case Kind::frameResize:
        if (frame) {
            IRectangle r = frame->rect();
            // Keeps the left and top edges in place and moves the right and bottom ones. A frame
            // with left edge 100 and top edge 600, resized to 300 x 200, then spans x 100 to 400
            // and y 400 to 600.
            injectFrameRect(*frame, IRectangle(r.minX, r.maxY - step.size.height, r.minX + step.size.width, r.maxY));
        }
        break;
    case Kind::minimize:
    case Kind::restore:
        if (frame) injectFrameMinimized(*frame, step.kind == Kind::minimize);
        break;
    case Kind::close:
        if (frame) injectCloseRequest(*frame);
        break;
    case Kind::focusIn:
    case Kind::focusOut: injectActivation(step.kind == Kind::focusIn); break;
    // Only changes the state that later key steps carry; no key event is injected.
    case Kind::numLock: s.numLock = step.flag; break;
    case Kind::screen: {
        std::FILE* file = std::fopen(step.text.c_str(), "wb");
        std::string screen = screenTextOfAll();
        // Closing is part of the test because buffered data may fail only when it is written out
        // at the close. A failure ends the process with status 2 rather than letting the script go
        // on without the file.
        if (!file || std::fwrite(screen.data(), 1, screen.size(), file) != screen.size() || std::fclose(file) != 0) {
            std::fprintf(stderr, "marblisk: input script line %d: cannot write the screen to %s\n", int(step.line),
                         step.text.c_str());
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(exitStatusBadScript);
        }
        break;
    }
    }
}

// The window pointers in the copies do not keep their windows alive, so a reader must not follow
// one after its window is gone.
std::vector<HeadlessBackend::DrawnText> HeadlessBackend::drawnTexts() const {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    return {state_->texts.begin(), state_->texts.end()};
}

std::vector<ScrollDrawing> HeadlessBackend::scrolls() const {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    return {state_->scrolls.begin(), state_->scrolls.end()};
}

std::vector<BeepSound> HeadlessBackend::beeps() const {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    return state_->beeps;
}

std::vector<std::string> HeadlessBackend::titles() const {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    return state_->titles;
}

std::vector<HeadlessBackend::PointerChange> HeadlessBackend::pointerChanges() const {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    return state_->pointer;
}

std::vector<int32_t> HeadlessBackend::helpPanels() const {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    return state_->helpPanels;
}

// Empties all the records under one lock; the script, the clock and the end count stay as they
// are.
void HeadlessBackend::clearRecord() {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->texts.clear();
    state_->scrolls.clear();
    state_->beeps.clear();
    state_->titles.clear();
    state_->pointer.clear();
    state_->helpPanels.clear();
}

void HeadlessBackend::titleChanged(IFrameWindow&, const std::string& text) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->titles.push_back(text);
}

void HeadlessBackend::textDrawn(const TextDrawing& d) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    // The text comes as a pointer and a length, so it needs no terminating zero; copying it here
    // lets the record outlive the caller's buffer.
    state_->texts.push_back({d.window, d.baseline, std::string(reinterpret_cast<const char*>(d.text), size_t(d.length)),
                             d.foreground, d.background, d.mix, d.backMix});
    // Each call adds one entry, so dropping one from the front is enough to hold the limit.
    if (state_->texts.size() > recordLimit) state_->texts.pop_front();
}

void HeadlessBackend::scrolled(const ScrollDrawing& d) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->scrolls.push_back(d);
    if (state_->scrolls.size() > recordLimit) state_->scrolls.pop_front();
}

void HeadlessBackend::beep(const BeepSound& sound) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->beeps.push_back(sound);
}

void HeadlessBackend::pointerLevelChanged(int32_t level) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    // The three kinds of pointer change share one list, which keeps their order relative to each
    // other. The members a kind does not use are filled with 0, a default point or null.
    state_->pointer.push_back({PointerChange::levelChanged, level, {}, nullptr});
}

void HeadlessBackend::pointerMoved(const IPoint& position) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->pointer.push_back({PointerChange::moved, 0, position, nullptr});
}

void HeadlessBackend::pointerCaptureChanged(IWindow* window) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->pointer.push_back({PointerChange::captureChanged, 0, {}, window});
}

void HeadlessBackend::helpPanelShown(int32_t panelId) {
    std::lock_guard<std::mutex> lock(state_->recordMutex);
    state_->helpPanels.push_back(panelId);
}
