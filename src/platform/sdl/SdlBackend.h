#pragma once
// The SDL back end: the frame's client area in one SDL window, glyphs from
// the console font, keys and clicks from SDL's events, the help viewer laid
// over the screen, beeps through SDL audio.
//
// Threads: SDL is called on the window thread only. Workers draw into the
// core's backing surface (renderText, under the drawing lock, with glyphs
// built earlier on the window thread) and wake the window thread, which
// presents the changed parts while it waits for input; a worker's beep is
// queued and sounded there.

#include "platform/core/PlatformBackend.h"
#include "platform/sdl/GlyphSet.h"
#include "platform/sdl/SdlBeeper.h"
#include "platform/sdl/SdlKeyTranslation.h"
#include "platform/sdl/SdlMouseTranslation.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/SdlWindow.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

class SdlBackend : public PlatformBackend {
public:
    // The back end on the display SDL finds, or null with the reason when
    // there is no display or no console font.
    static std::unique_ptr<SdlBackend> open(std::string& reason);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    ISize desktopSize() override;
    FrameBorders frameBorders() override;
    FontMetrics fontMetrics(int32_t pointSize) override;
    int64_t nowMs() override;
    void waitForInput(int64_t timeoutMs) override;
    void wake() override;

    void frameCreated(IFrameWindow& frame) override;
    void frameDestroyed(IFrameWindow& frame) override;
    void frameShown(IFrameWindow& frame, bool visible) override;
    void frameRectChanged(IFrameWindow& frame) override;
    void titleChanged(IFrameWindow& frame, const std::string& text) override;

    void renderText(const TextDrawing& drawing) override;
    void beep(const BeepSound& sound) override;
    void pointerLevelChanged(int32_t level) override;
    void pointerMoved(const IPoint& position) override;
    void pointerCaptureChanged(IWindow* captureWindow) override;
    void helpPanelShown(int32_t panelId) override;

    // Shows what was drawn since the last call (window thread).
    void present();
    // The colour shown at a pixel of the client area, from its upper left
    // corner (tests read the window back with it).
    uint32_t shownPixel(int x, int y) const;
    bool helpShown() const;
    // SDL's id of the window (0 before the frame exists).
    uint32_t sdlWindowId() const { return window.windowId(); }

private:
    SdlBackend() = default;

    // Desktop geometry: the layer's desktop is the display's usable area,
    // y upward from its bottom edge.
    IRectangle layerRectOf(int x, int y, int w, int h) const;
    void sdlRectOf(const IRectangle& r, int& x, int& y, int& w, int& h) const;
    IRectangle actualClientRect() const;

    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void deliverKeys(std::vector<SdlKeyInput>& inputs);
    void checkGeometry();
    void placeFrame(IFrameWindow& frame);
    void playQueuedBeeps();
    void presentWhole() { presentAll = true; }

    std::string fontFile;
    std::map<int32_t, FontMetrics> metricsCache;
    std::map<int32_t, GlyphSet> glyphSets; // drawing lock
    int32_t lastPointSize = 11;               // drawing lock

    SdlWindow window;
    IFrameWindow* frame = nullptr;
    bool shown = false;
    bool presentAll = true;
    bool geometryChanged = false;
    std::optional<FrameBorders> reportedBorders;

    WindowPlacement placement;

    SdlKeyTranslator keys;
    bool keyHeldLastRound = false;
    SdlVirtualPointer pointer;
    bool relativeMode = false;
    std::optional<IPoint> warpedTo; // the client point of the program's last warp

    SdlBeeper beeper;
    std::mutex beepMutex;
    std::vector<BeepSound> queuedBeeps;
};

// The SDL back end as a PlatformBackend, or null with the reason.
std::unique_ptr<PlatformBackend> createSdlBackend(std::string& reason);
