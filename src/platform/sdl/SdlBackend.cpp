/*
 * Ties the program's one frame to one SDL window. waitForInput is the pump: it sounds queued
 * beeps, turns SDL events into injected input, settles geometry, presents the picture and then
 * waits briefly. Geometry runs both ways: the frame's calls place, show and minimize the window,
 * and what the window manager does is injected back into the frame. Text goes into the backing
 * surface through renderText, from glyph sets that fontMetrics made earlier, and present carries
 * the surface to the window. The drawing lock guards the surface and the glyph sets between these
 * steps.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/core/Colors.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/HelpService.h"
#include "platform/core/IFont.h"
#include "platform/core/IFrameWindow.h"
#include "platform/core/InputInjection.h"
#include "platform/core/PresentationSpace.h"
#include "platform/core/ProgramDataFiles.h"
#include "platform/core/SystemServices.h"
#include "platform/core/WindowCore.h"
#include "platform/sdl/ConsoleFontFile.h"
#include "platform/sdl/SdlFont.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace {

// How long the window thread waits for a wake before it looks at SDL's
// events again: the latency of typed input.
constexpr int64_t inputSliceMs = 10;

const char* const iconFileName = "marblisk.bmp";

} // namespace

std::unique_ptr<PlatformBackend> createSdlBackend(std::string& reason) {
    return SdlBackend::open(reason);
}

std::unique_ptr<SdlBackend> SdlBackend::open(std::string& reason) {
    const std::string file = findConsoleFontFile();
    if (file.empty()) {
        reason = std::string("the font ") + consoleFontFamily + " is not installed";
        return nullptr;
    }
    {
        // The font is tried before the video starts, so a font that cannot be opened ends the call
        // with a reason and nothing to undo.
        SdlFont probe;
        if (!probe.open(file, defaultPointSize)) {
            reason = probe.error();
            return nullptr;
        }
    }
    if (!SdlWindow::startVideo(reason)) return nullptr;
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->fontFile = file;
    int x, y, w, h;
    SdlWindow::desktopGeometry(x, y, w, h);
    backend->pointer.setDesktop(IRectangle(0, 0, w, h));
    backend->pointer.moveTo(IPoint(w / 2, h / 2));
    // Made now so that present has a glyph set for the help box even before the program has drawn
    // text.
    backend->fontMetrics(defaultPointSize);
    return backend;
}

SdlBackend::~SdlBackend() {
    if (relativeMode) SDL_SetRelativeMouseMode(SDL_FALSE);
    // The window and the sound go before stopVideo, since SDL's video must still be running when a
    // window is destroyed.
    window.destroy();
    beeper.close();
    SdlWindow::stopVideo();
}

// Geometry.

IRectangle SdlBackend::layerRectOf(int x, int y, int w, int h) const {
    // SDL counts y down from the top, the layer counts it up from the desktop's bottom. On a
    // desktop 1080 high with its origin at 0, a window at y 100 and 400 high gets maxY 980 and
    // minY 580.
    int dx, dy, dw, dh;
    SdlWindow::desktopGeometry(dx, dy, dw, dh);
    const int minX = x - dx;
    const int maxY = dh - (y - dy);
    return IRectangle(minX, maxY - h, minX + w, maxY);
}

void SdlBackend::sdlRectOf(const IRectangle& r, int& x, int& y, int& w, int& h) const {
    // The inverse of layerRectOf: maxY 980 on a desktop 1080 high gives y 100 again. The two must
    // be changed together, or placing and reporting would disagree.
    int dx, dy, dw, dh;
    SdlWindow::desktopGeometry(dx, dy, dw, dh);
    x = dx + r.minX;
    y = dy + (dh - r.maxY);
    w = r.width();
    h = r.height();
}

IRectangle SdlBackend::actualClientRect() const {
    int x, y, w, h;
    window.clientGeometry(x, y, w, h);
    return layerRectOf(x, y, w, h);
}

ISize SdlBackend::desktopSize() {
    int x, y, w, h;
    SdlWindow::desktopGeometry(x, y, w, h);
    return ISize(w, h);
}

FrameBorders SdlBackend::frameBorders() {
    // Default borders stand in until the window manager has told of at least one that is not zero.
    return reportedBorders.value_or(FrameBorders{});
}

int64_t SdlBackend::nowMs() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set. Its start is arbitrary, so only
    // differences between two results mean something.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Fonts: metrics and glyphs are made here, on the window thread, the first
// time a size is asked for; renderText only reads them.

FontMetrics SdlBackend::fontMetrics(int32_t pointSize) {
    // Clamped before the lookup, so sizes out of range share the cache entry of the nearest
    // allowed size.
    pointSize = std::clamp(pointSize, IFont::smallestPointSize, IFont::largestPointSize);
    auto cached = metricsCache.find(pointSize);
    if (cached != metricsCache.end()) return cached->second;
    SdlFont font;
    FontMetrics metrics;
    metrics.pointSize = pointSize;
    if (font.open(fontFile, pointSize)) {
        metrics.averageCharWidth = font.metrics().cellWidth;
        metrics.maxBaselineExtent = font.metrics().cellHeight;
        metrics.maxDescender = font.metrics().descender;
        // The slow part, building the masks, is done before the lock is taken; threads that draw
        // wait only for the move into the map.
        GlyphSet glyphs = font.buildGlyphs();
        DrawingLock lock;
        glyphSets[pointSize] = std::move(glyphs);
    }
    // Stored even when the font did not open, so a later call for this size gets the same metrics
    // without another try.
    metricsCache[pointSize] = metrics;
    return metrics;
}

void SdlBackend::renderText(const TextDrawing& d) {
    // Drawing lock held; any thread. The core has filled the boxes'
    // background already: only the glyphs' ink is laid on.
    if (!d.surface || d.length <= 0 || d.mix == FM_LEAVEALONE) return;
    // Remembered for present, which draws the help viewer in the size of the latest text.
    lastPointSize = d.font.pointSize;
    auto found = glyphSets.find(d.font.pointSize);
    if (found == glyphSets.end() || found->second.empty()) return;
    const GlyphSet& glyphs = found->second;
    BackingSurface& surface = *d.surface;
    const SurfaceRect clip = d.clip.intersection(SurfaceRect{0, 0, surface.width(), surface.height()});
    if (clip.isEmpty()) return;
    // The view starts at the clip's corner but keeps the full surface width as its pitch. Glyph
    // positions are therefore relative to the clip, and drawGlyphCell's clipping to the view also
    // keeps ink inside the clip.
    const PixelBuffer view{surface.pixels() + static_cast<size_t>(clip.y) * surface.width() + clip.x, clip.width,
                         clip.height, surface.width()};
    const uint32_t ink = pmColorToRgb(d.foreground);
    const int cellWidth = d.font.averageCharWidth;
    for (int32_t i = 0; i < d.length; ++i) {
        const int x = d.box.x + i * cellWidth - clip.x;
        // x only grows, so the first cell past the right edge ends the loop, while cells left of
        // the clip are merely skipped. With clip.x 40, box.x 32 and cells 8 wide, cell 0 lands at
        // -8 and is skipped, and cell 1 lands at 0.
        if (x >= clip.width) break;
        if (x + cellWidth <= 0) continue;
        drawGlyphCell(view, x, d.box.y - clip.y, glyphs, d.text[i], ink, 0, false);
    }
}

// Frames. The program has one frame; its client area is the SDL window.

void SdlBackend::frameCreated(IFrameWindow& created) {
    // The first frame keeps the window; a further one is ignored until frameDestroyed has cleared
    // the pointer.
    if (frame) return;
    frame = &created;
    std::string reason;
    const IRectangle client = created.clientRectFor(created.rect());
    // A client without area still gets a window of at least 1 by 1. When creation fails, frame
    // stays set, which is why frameShown, frameRectChanged and present also test window.isOpen().
    if (!window.create(created.titleText(), std::max(client.width(), 1), std::max(client.height(), 1), reason)) {
        std::fprintf(stderr, "marblisk: cannot open the window: %s\n", reason.c_str());
        return;
    }
    window.setIcon(findProgramDataFile(iconFileName, "resources"));
}

void SdlBackend::frameDestroyed(IFrameWindow& destroyed) {
    if (&destroyed != frame) return;
    frame = nullptr;
    shown = false;
    window.destroy();
}

void SdlBackend::placeFrame(IFrameWindow& f) {
    const IRectangle request = f.clientRectFor(f.rect());
    // Both rectangles are client areas in layer coordinates; the conversion to SDL's comes only
    // once a placement is wanted.
    if (!placement.shouldPlace(request, actualClientRect())) return;
    int x, y, w, h;
    sdlRectOf(request, x, y, w, h);
    window.place(x, y, w, h);
}

void SdlBackend::frameShown(IFrameWindow& f, bool visible) {
    if (&f != frame || !window.isOpen()) return;
    if (visible && !shown) {
        placeFrame(f);
        window.show(true);
        shown = true;
        presentWhole();
        // Has the next waitForInput look again, which picks up borders or a position that arrive
        // after the wait below.
        geometryChanged = true;
        // The window manager tells its borders once the window is mapped.
        // The program lays its frame out right after showing it, so wait a
        // moment for them (the events pumped meanwhile stay queued).
        for (int waited = 0; waited < 300 && !reportedBorders; waited += 10) {
            // At most 30 rounds of 10 ms. Borders once reported are kept when the window is
            // hidden, so a later show does not wait.
            SDL_PumpEvents();
            const std::optional<SdlBorders> b = window.borders();
            // No value ends the wait at once, whereas four zeros count as "not told yet" and are
            // asked for again.
            if (!b) break;
            if (b->top || b->left || b->bottom || b->right)
                reportedBorders = FrameBorders{b->left, b->right, b->bottom, b->top};
            else
                SDL_Delay(10);
        }
    } else if (!visible && shown) {
        window.show(false);
        shown = false;
    }
}

void SdlBackend::frameRectChanged(IFrameWindow& f) {
    if (&f != frame || !window.isOpen()) return;
    // Called only when the two states differ, so a minimize that began at the window is not sent
    // back to it.
    if (f.isMinimized() != window.isMinimized()) window.minimize(f.isMinimized());
    if (!f.isMinimized()) placeFrame(f);
}

void SdlBackend::titleChanged(IFrameWindow& f, const std::string& text) {
    if (&f == frame) window.setTitle(text);
}

// What the window manager did to the window: new borders, a new place or
// size (its answer to the program's placement, or the user's doing).
void SdlBackend::checkGeometry() {
    // Cleared before the work, so a change flagged while it runs is looked at in the next round.
    geometryChanged = false;
    if (!frame || !shown || window.isMinimized()) return;
    const std::optional<SdlBorders> b = window.borders();
    if (b && (b->top || b->left || b->bottom || b->right))
        reportedBorders = FrameBorders{b->left, b->right, b->bottom, b->top};
    const IRectangle actual = actualClientRect();
    if (!placement.shouldReport(actual, frame->clientRectFor(frame->rect()))) return;
    // The window gives a client area but the frame keeps its outer rectangle, so the borders are
    // added back by frameRectFor.
    injectFrameRect(*frame, frame->frameRectFor(actual));
    // The program may answer the change by placing its frame again (the
    // prompt screens refit it to their grid) while the layer handles the
    // change; look at the frame once that is done, and place the window
    // where it now wants to be.
    WindowCore::get().queueAction([this] {
        // Tested again because the frame may be hidden or destroyed before the queued action runs.
        if (frame && shown) placeFrame(*frame);
    });
}

// Input.

void SdlBackend::wake() {
    // Any thread, without SDL: the core's own wake ends waitForWake.
}

void SdlBackend::waitForInput(int64_t timeoutMs) {
    // Beeps that other threads queued since the last round are sounded here.
    playQueuedBeeps();
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
        input = true;
    }
    // A character key whose text has not come by the next look at the queue
    // types nothing (a dead key); input methods may send text a round later.
    if (keys.holdsKey() && keyHeldLastRound) keys.flush();
    // Noted after the flush: a key first held in round 1 sets this, and round 2 flushes it if it
    // is still held after that round's events.
    keyHeldLastRound = keys.holdsKey();
    // Done after the queue is drained, so a burst of move and size events costs one check, and
    // before present, so that the picture follows the geometry.
    if (geometryChanged) checkGeometry();
    present();
    // Handled input returns at once so that the caller can act on it; a timeout of 0 only polls.
    if (input || timeoutMs == 0) return;
    // A negative timeout means no limit, yet one call still waits a single slice: -1 gives 10 ms,
    // 4 gives 4 and 500 gives 10. Callers must loop, as a return does not mean that their timeout
    // has passed.
    const int64_t slice = timeoutMs < 0 ? inputSliceMs : std::min(timeoutMs, inputSliceMs);
    WindowCore::get().waitForWake(slice);
}

void SdlBackend::handle(const SDL_Event& event) {
    HelpService& help = WindowCore::get().help();
    switch (event.type) {
    case SDL_QUIT:
        // While help is shown, a request to close ends the help and not the program.
        if (help.isOpen()) {
            help.close();
            presentWhole();
        } else if (frame) {
            injectCloseRequest(*frame);
        }
        break;
    case SDL_WINDOWEVENT: handleWindowEvent(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: {
        std::vector<SdlKeyInput> inputs;
        keys.translate(event, inputs);
        deliverKeys(inputs);
        break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouse(event); break;
    default: break;
    }
}

void SdlBackend::deliverKeys(std::vector<SdlKeyInput>& inputs) {
    HelpService& help = WindowCore::get().help();
    // isOpen is asked for each input, so when one key closes the viewer, the rest of the batch
    // goes to the program.
    for (const SdlKeyInput& input : inputs) {
        if (help.isOpen()) {
            // The viewer takes every key while it is shown, text included.
            if (!input.isText) help.handleKey(input.stroke);
            presentWhole();
            continue;
        }
        if (input.isText) injectText(input.text);
        else injectKey(input.stroke);
    }
}

void SdlBackend::handleWindowEvent(const SDL_Event& event) {
    if (!frame || event.window.windowID != window.windowId()) return;
    HelpService& help = WindowCore::get().help();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (help.isOpen()) {
            help.close();
            presentWhole();
        } else {
            injectCloseRequest(*frame);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED: presentWhole(); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN: geometryChanged = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: injectFrameMinimized(*frame, true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // SDL also sends MAXIMIZED for a window that was not minimized, so the restore is injected
        // only when the frame counts as minimized.
        if (frame->isMinimized()) injectFrameMinimized(*frame, false);
        geometryChanged = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: injectActivation(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A key still waiting for its text is settled before the program hears of the lost focus,
        // so it cannot pair with text typed after the focus returns.
        keys.flush();
        injectActivation(false);
        break;
    default: break;
    }
}

void SdlBackend::handleMouse(const SDL_Event& event) {
    if (!frame || !shown) return;
    const IRectangle client = actualClientRect();
    const HelpService& help = WindowCore::get().help();
    if (event.type == SDL_MOUSEMOTION) {
        if (relativeMode) {
            // With capture on, only the motion's deltas count; the window coordinates of the event
            // are not used.
            pointer.moveBy(event.motion.xrel, event.motion.yrel);
        } else {
            const IPoint at = clientPointOf(event.motion.x, event.motion.y, client.height());
            // The move that the program's own warp causes: the core has
            // made its mouse move already.
            if (warpedTo && *warpedTo == at) {
                // The expectation holds for one event, so a later move by the user to the same
                // point is reported. The virtual pointer still follows, to stay in step with the
                // real one.
                warpedTo.reset();
                pointer.followWindow(event.motion.x, event.motion.y, client);
                return;
            }
            pointer.followWindow(event.motion.x, event.motion.y, client);
        }
        // The pointer has been updated already; only the report to the program is held back while
        // help is open, so the position is right once it closes.
        if (help.isOpen()) return;
        injectMouseMove(*frame, pointer.positionIn(client));
        return;
    }
    const int button = buttonOf(event.button.button);
    if (button < 0 || help.isOpen()) return;
    // In relative mode the event's coordinates do not track the virtual pointer, so the position
    // built up from motion is used for the button.
    if (!relativeMode) pointer.followWindow(event.button.x, event.button.y, client);
    injectMouseButton(*frame, button, event.type == SDL_MOUSEBUTTONDOWN, pointer.positionIn(client));
}

// Pointer.

void SdlBackend::pointerLevelChanged(int32_t level) {
    // In relative mode the cursor is left alone; pointerCaptureChanged applies the current level
    // when capture ends.
    if (!relativeMode) SDL_ShowCursor(level == 0 ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::pointerMoved(const IPoint& position) {
    // The virtual position is set before the early returns below, so it holds even when the real
    // pointer is not moved.
    pointer.moveTo(position);
    if (relativeMode || !frame || !shown) return;
    // Without capture the real pointer is moved when it stays in the window
    // (a window system may refuse; the virtual position stands then).
    const IRectangle client = actualClientRect();
    if (!client.contains(position)) return;
    const IPoint local = position - client.bottomLeft();
    // Set before the warp so that handleMouse can recognize the motion event it causes.
    warpedTo = local;
    // Turns the layer's upward y into SDL's downward one: in a client 400 high, local.y 0 becomes
    // row 399.
    window.warpPointer(local.x, client.height() - 1 - local.y);
}

void SdlBackend::pointerCaptureChanged(IWindow* captureWindow) {
    const bool capture = captureWindow != nullptr;
    // Capture passing from one window to another leaves the mode as it is.
    if (capture == relativeMode) return;
    // Must change before pointerMoved is called below, which skips the warp while relativeMode is
    // set.
    relativeMode = capture;
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    if (!capture) {
        SDL_ShowCursor(WindowCore::get().pointerLevel() == 0 ? SDL_ENABLE : SDL_DISABLE);
        // Brings the real pointer to where the virtual one ended up during capture, if that lies
        // in the client area.
        pointerMoved(pointer.position());
    }
}

// Help.

void SdlBackend::helpPanelShown(int32_t panelId) {
    WindowCore::get().help().open(panelId);
    presentWhole();
}

bool SdlBackend::helpShown() const { return WindowCore::get().help().isOpen(); }

// Beeps: sounded on the window thread.

void SdlBackend::beep(const BeepSound& sound) {
    {
        std::lock_guard<std::mutex> lock(beepMutex);
        queuedBeeps.push_back(sound);
    }
    // Other threads only queue the sound; the window thread plays it in its next waitForInput.
    if (WindowCore::get().isWindowThread()) playQueuedBeeps();
}

void SdlBackend::playQueuedBeeps() {
    std::vector<BeepSound> beeps;
    {
        std::lock_guard<std::mutex> lock(beepMutex);
        // The swap empties the queue under the lock and the sounding happens outside it, so a
        // thread calling beep never waits for a tone to be played.
        beeps.swap(queuedBeeps);
    }
    for (const BeepSound& b : beeps) {
        if (b.kind == BeepSound::tone) {
            beeper.beep(static_cast<int>(b.frequency), static_cast<int>(b.durationMs));
        } else {
            switch (b.style) {
            case WA_ERROR: beeper.beep(440, 200); break;
            case WA_NOTE: beeper.beep(1200, 60); break;
            default: beeper.beep(880, 100); break;
            }
        }
    }
}

// Presenting: the changed parts of the backing surface, or all of it with
// the help viewer's box laid over a copy.

void SdlBackend::present() {
    if (!frame || !shown || !window.isOpen()) return;
    // Held to the end, because other threads may draw into the surface and the glyph sets are read
    // below.
    DrawingLock lock;
    BackingSurface* surface = WindowCore::get().surfaceOf(frame);
    if (!surface || surface->width() <= 0 || surface->height() <= 0) return;
    const SurfaceRect dirty = surface->takeDirty();
    HelpService& help = WindowCore::get().help();
    if (!help.isOpen()) {
        if (!presentAll && dirty.isEmpty()) return;
        window.present(surface->pixels(), surface->width(), surface->height(),
                       {SdlWindow::Area{dirty.x, dirty.y, dirty.width, dirty.height}}, presentAll);
        presentAll = false;
        return;
    }
    if (!presentAll && dirty.isEmpty()) return;
    presentAll = false;
    // The box is drawn on a copy, so the surface keeps the program's picture and closing help
    // needs only a repaint.
    std::vector<uint32_t> composed(surface->pixels(),
                                   surface->pixels() + static_cast<size_t>(surface->width()) * surface->height());
    auto found = glyphSets.find(lastPointSize);
    // The size last drawn may have no glyph set, or no text may have been drawn yet.
    if (found == glyphSets.end()) found = glyphSets.find(defaultPointSize);
    if (found != glyphSets.end() && !found->second.empty()) {
        const GlyphSet& glyphs = found->second;
        // A glyph set that is not empty has both cell sizes above 0, so the divisions hold. Only
        // whole cells count: a width of 645 with cells of 8 gives 80 columns, and the last 5
        // pixels keep the program's picture.
        const int columns = surface->width() / glyphs.cellWidth();
        const int rows = surface->height() / glyphs.cellHeight();
        const std::vector<HelpViewer::Cell> cells = help.layout(columns, rows);
        const PixelBuffer target{composed.data(), surface->width(), surface->height(), surface->width()};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const HelpViewer::Cell& cell = cells[static_cast<size_t>(r) * columns + c];
                // A cell with neither attribute nor character is left out, so the program's
                // picture shows through there.
                if (cell.attribute == 0 && cell.character == 0) continue;
                // The low four bits choose the text colour and the bits above them the background:
                // 0x1F is colour 15 on colour 1.
                drawGlyphCell(target, c * glyphs.cellWidth(), r * glyphs.cellHeight(), glyphs, cell.character,
                              HelpViewer::rgbOfTextColour(cell.attribute & 0x0F),
                              HelpViewer::rgbOfTextColour(cell.attribute >> 4), true);
            }
    }
    // The whole copy is sent with no list of areas, since the box may cover parts that the surface
    // did not mark as changed.
    window.present(composed.data(), surface->width(), surface->height(), {}, true);
}

uint32_t SdlBackend::shownPixel(int x, int y) const {
    return window.shownPixel(x, y);
}
