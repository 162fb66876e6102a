#pragma once
// The headless back end: no display. A desktop of a fixed size (1024 x 768
// unless configured), frame borders of fixed sizes, font metrics from a fixed
// table (those of a common monospaced face at 96 dpi), a virtual clock, an
// input script, and a record of what the program showed.
//
// The script runs when the window thread would wait for input: one step per
// wait. While a worker thread runs, steps are held back unless marked for
// during a job; the window thread then waits for the worker's posted events.
// When the script is used up while the program waits for input, the back end
// either ends the process (exitProcess: the screen as text on standard
// error, status 3) or stops the innermost message loop (stopLoop, for tests).
//
// Environment (fromEnvironment): MARBLISK_SCRIPT names a script file;
// MARBLISK_DESKTOP=WxH sets the desktop size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PlatformBackend.h"
#include "platform/headless/Script.h"

class HeadlessBackend : public PlatformBackend {
public:
    enum class WhenScriptEnds { exitProcess, stopLoop };
    static constexpr int exitStatusScriptUsedUp = 3;
    static constexpr int exitStatusBadScript = 2;

    struct Options {
        ISize desktop{1024, 768};
        FrameBorders borders{4, 4, 4, 24};
        std::string script;
        WhenScriptEnds whenScriptEnds = WhenScriptEnds::stopLoop;
    };

    // Records of what the program showed.
    struct DrawnText {
        IWindow* window;
        IPoint baseline;
        std::string text;
        int32_t foreground, background, mix, backMix;
    };
    struct PointerChange {
        enum Kind { levelChanged, moved, captureChanged } kind;
        int32_t level;             // levelChanged: the new pointer level
        IPoint position;           // moved: desktop coordinates
        IWindow* captureWindow;    // captureChanged: the holder, or null
    };

    explicit HeadlessBackend(Options options);
    HeadlessBackend() : HeadlessBackend(Options{}) {}
    ~HeadlessBackend() override;
    // From the environment; a bad script or desktop value ends the process
    // with a message and status 2.
    static std::unique_ptr<HeadlessBackend> fromEnvironment();
    // The installed back end when it is the headless one, else null.
    static HeadlessBackend* active();

    // The font table: points -> cell width x height / descender.
    static FontMetrics tableMetrics(int32_t pointSize);

    // Script. Replacing or adding steps returns the parse error ("" when
    // sound) and keeps the old steps on error.
    std::string setScript(std::string_view text);
    std::string addScript(std::string_view text);
    bool scriptUsedUp() const;
    // How many times the script was found used up while input was awaited.
    int32_t timesScriptEnded() const;
    void setWhenScriptEnds(WhenScriptEnds what);

    // The virtual clock. Advancing it does not run timers by itself; the
    // message loop runs those that are due.
    void advanceClock(int64_t ms);

    // The record (copies; the drawing lock is taken).
    std::vector<DrawnText> drawnTexts() const;
    std::vector<ScrollDrawing> scrolls() const;
    std::vector<BeepSound> beeps() const;
    std::vector<std::string> titles() const;
    std::vector<PointerChange> pointerChanges() const;
    std::vector<int32_t> helpPanels() const;
    void clearRecord();

    // PlatformBackend
    const char* name() const override { return "headless"; }
    ISize desktopSize() override;
    FrameBorders frameBorders() override;
    FontMetrics fontMetrics(int32_t pointSize) override;
    int64_t nowMs() override;
    void waitForInput(int64_t timeoutMs) override;
    void wake() override;
    void titleChanged(IFrameWindow& frame, const std::string& text) override;
    void textDrawn(const TextDrawing& drawing) override;
    void scrolled(const ScrollDrawing& drawing) override;
    void beep(const BeepSound& sound) override;
    void pointerLevelChanged(int32_t level) override;
    void pointerMoved(const IPoint& position) override;
    void pointerCaptureChanged(IWindow* window) override;
    void helpPanelShown(int32_t panelId) override;

private:
    struct State;
    std::unique_ptr<State> state_;
    void runStep(const ScriptStep& step);
    void scriptUsedUpWhileWaiting();
};
