#pragma once
// The back-end interface. One back end serves the process: the headless one
// (tests and batch runs) or a window back end. The core (windows, dispatch,
// queue, timers, presentation spaces) is shared; a back end supplies the
// desktop, fonts, the clock and input, and is told what to show.
//
// Threads: every call comes on the window thread except wake(),
// surfaceChanged(), renderText() and the record hooks (textDrawn, scrolled,
// beep), which may come from a worker; those hold the drawing lock.
//
// Input: a back end feeds input through InputInjection.h from within
// waitForInput (or whenever it runs on the window thread).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/BackingSurface.h"
#include "platform/core/Geometry.h"
#include "platform/core/IFont.h"

class IWindow;
class IFrameWindow;

// The sizes of a frame's edges around its client; top includes the title
// bar.
struct FrameBorders {
    int32_t left = 4;
    int32_t right = 4;
    int32_t bottom = 4;
    int32_t top = 24;
};

// One text drawing call, for renderText and the records.
struct TextDrawing {
    IWindow* window = nullptr;
    IPoint baseline;           // window coordinates
    const uint8_t* text = nullptr;
    int32_t length = 0;
    int32_t foreground = 0;    // colour indexes
    int32_t background = 0;
    int32_t mix = 0;
    int32_t backMix = 0;
    FontMetrics font;
    // Where it lands on the top-level window's surface (boxes of all
    // characters, before clipping) and the clip.
    BackingSurface* surface = nullptr;
    SurfaceRect box;
    SurfaceRect clip;
};

struct ScrollDrawing {
    IWindow* window = nullptr;
    int32_t dx = 0;
    int32_t dy = 0;     // upward
    IRectangle scroll;  // window coordinates
    IRectangle clip;
    // The same on the top-level window's surface (dy downward there).
    BackingSurface* surface = nullptr;
    SurfaceRect surfaceSource;
    SurfaceRect surfaceClip;
};

struct FillDrawing {
    IWindow* window = nullptr;
    BackingSurface* surface = nullptr;
    SurfaceRect rect;  // clipped
    uint32_t rgb = 0;
};

struct BeepSound {
    enum Kind { alarm, tone } kind = alarm;
    uint32_t style = 0;      // WA_* of an alarm
    uint32_t frequency = 0;  // of a tone
    uint32_t durationMs = 0;
};

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual const char* name() const = 0;

    virtual ISize desktopSize() = 0;
    virtual FrameBorders frameBorders() { return {}; }
    // The metrics of the fixed-pitch face at a point size in 2..18.
    virtual FontMetrics fontMetrics(int32_t pointSize) = 0;
    // Milliseconds of a monotonic clock.
    virtual int64_t nowMs() = 0;

    // The window thread has nothing to dispatch. Wait for input for at most
    // timeoutMs (negative: no limit; it is the time until the next timer is
    // due), feed what arrives through InputInjection.h, and return. Returning
    // without input is allowed. Posted events end the wait through wake().
    virtual void waitForInput(int64_t timeoutMs) = 0;
    // Any thread: an event was posted or a worker ended; end waitForInput.
    virtual void wake() = 0;

    // Frames.
    virtual void frameCreated(IFrameWindow&) {}
    virtual void frameDestroyed(IFrameWindow&) {}
    virtual void frameShown(IFrameWindow&, bool /*visible*/) {}
    // Position, size or minimized state changed by the program.
    virtual void frameRectChanged(IFrameWindow&) {}
    virtual void titleChanged(IFrameWindow&, const std::string& /*text*/) {}

    // Drawing (drawing lock held). renderText draws the glyphs of a text
    // drawing into its surface (the core has already filled the boxes'
    // background for BM_OVERPAINT and set the marks).
    virtual void renderText(const TextDrawing&) {}
    virtual void surfaceChanged(IWindow& /*topLevel*/, BackingSurface&) {}

    // Records (drawing lock held for textDrawn and scrolled).
    virtual void textDrawn(const TextDrawing&) {}
    virtual void scrolled(const ScrollDrawing&) {}
    virtual void filled(const FillDrawing&) {}
    virtual void beep(const BeepSound&) {}
    virtual void pointerLevelChanged(int32_t /*level*/) {}
    // The program moved the pointer (desktop coordinates).
    virtual void pointerMoved(const IPoint&) {}
    virtual void pointerCaptureChanged(IWindow* /*captureWindow*/) {}
    virtual void helpPanelShown(int32_t /*panelId*/) {}
};

// The back end in use. The first call picks one from the environment
// (MARBLISK_BACKEND) unless one was installed.
PlatformBackend& platformBackend();

// Installs a back end (tests: a configured headless one). Allowed only while
// no window exists; resets the core's queue, focus, capture and key state.
void installBackend(std::unique_ptr<PlatformBackend> backend);
