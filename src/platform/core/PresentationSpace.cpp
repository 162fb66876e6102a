/*
 * Keeps the drawing attributes of a presentation space and turns text, fill and scroll calls into
 * changes on the top-level window's surface, reporting them to the back end. A space comes from
 * WinGetPS or WinBeginPaint and belongs to the caller until WinReleasePS or WinEndPaint. Each
 * drawing call takes the drawing lock and asks placementOf for the surface, origin and visible
 * area. If there is no placement, the call still succeeds without touching pixels. Callers work in
 * window coordinates with y upward; toSurface converts them.
 */
#include "platform/core/PresentationSpace.h"

#include <vector>

#include "platform/core/Colors.h"
#include "platform/core/DrawingLock.h"
#include "platform/core/IWindow.h"
#include "platform/core/PlatformBackend.h"
#include "platform/core/WindowCore.h"

class PresentationSpace {
public:
    IWindow* window = nullptr;
    // Copied when the space is created, so a later font change on the window does not alter text
    // drawn through this space.
    FontMetrics font;
    int32_t foreground = CLR_NEUTRAL;
    int32_t background = CLR_BACKGROUND;
    int32_t mix = FM_OVERPAINT;
    int32_t backMix = BM_LEAVEALONE;
    IPoint position;
};

HPS WinGetPS(HWND window) {
    if (!window) return nullptr;
    HPS ps = new PresentationSpace;
    ps->window = window;
    ps->font = window->font().metrics();
    return ps;
}

bool WinReleasePS(HPS ps) {
    if (!ps) return false;
    delete ps;
    return true;
}

HPS WinBeginPaint(HWND window, HPS, IRectangle* updateRect) {
    if (!window) return nullptr;
    // Must be read before validate, which resets the invalid rectangle. Validating at the start
    // also means that areas invalidated during the paint stay invalid and are painted later.
    if (updateRect) *updateRect = window->invalidRect();
    WindowCore::get().validate(window);
    return WinGetPS(window);
}

bool WinEndPaint(HPS ps) { return WinReleasePS(ps); }

bool GpiSetMix(HPS ps, int32_t mix) {
    if (!ps) return false;
    // Defaults are resolved when set, here and in the other setters, so the drawing code never
    // meets a default value.
    ps->mix = mix == FM_DEFAULT ? FM_OVERPAINT : mix;
    return true;
}

bool GpiSetBackMix(HPS ps, int32_t mix) {
    if (!ps) return false;
    ps->backMix = mix == BM_DEFAULT ? BM_LEAVEALONE : mix;
    return true;
}

bool GpiSetColor(HPS ps, int32_t colorIndex) {
    if (!ps) return false;
    ps->foreground = colorIndex == CLR_DEFAULT ? CLR_NEUTRAL : colorIndex;
    return true;
}

bool GpiSetBackColor(HPS ps, int32_t colorIndex) {
    if (!ps) return false;
    ps->background = colorIndex == CLR_DEFAULT ? CLR_BACKGROUND : colorIndex;
    return true;
}

bool GpiMove(HPS ps, const IPoint& position) {
    if (!ps) return false;
    ps->position = position;
    return true;
}

IPoint GpiQueryCurrentPosition(HPS ps) { return ps ? ps->position : IPoint(); }

// The surface is updated either way; the back end hears of it only for a placement that is
// presented.
static void notifyChanged(WindowCore::Placement& place) {
    if (place.presented) platformBackend().surfaceChanged(*place.topLevel, *place.surface);
}

bool GpiCharString(HPS ps, int32_t length, const char* text) {
    // Null text is accepted only with length 0.
    if (!ps || length < 0 || (length > 0 && !text)) return false;
    const FontMetrics& f = ps->font;
    IPoint at = ps->position;
    // The position advances before the placement is looked up, so it moves even when nothing can
    // be drawn: three bytes of width 8 from x = 10 end at 34. The text itself is drawn from the
    // saved position.
    ps->position.x += length * f.averageCharWidth;
    if (length == 0) return true;
    DrawingLock lock;
    WindowCore::Placement place;
    WindowCore& core = WindowCore::get();
    if (!core.placementOf(ps->window, place)) return true;
    BackingSurface& surface = *place.surface;
    // The baseline lies maxDescender above the box's bottom edge: origin 100, y 20 and descender 4
    // put the bottom at 116, and an extent of 16 puts the top at 132.
    int32_t bottom = place.origin.y + at.y - f.maxDescender;
    int32_t left = place.origin.x + at.x;
    IRectangle whole(left, bottom, left + length * f.averageCharWidth, bottom + f.maxBaselineExtent);
    SurfaceRect box = WindowCore::toSurface(surface, whole);
    SurfaceRect clip = WindowCore::toSurface(surface, place.visible);
    bool opaque = ps->backMix == BM_OVERPAINT;
    if (opaque) surface.fill(box.intersection(clip), pmColorToRgb(ps->background));
    if (ps->mix != FM_LEAVEALONE) {
        for (int32_t i = 0; i < length; ++i) {
            // One cell per byte: with the box at 40 and width 8, the third character's cell starts
            // at 56. Cells are passed unclipped with the clip beside them.
            SurfaceRect cell{box.x + i * f.averageCharWidth, box.y, f.averageCharWidth, f.maxBaselineExtent};
            surface.markGlyph(cell, clip, uint8_t(text[i]), int8_t(ps->foreground), int8_t(ps->background), opaque);
        }
    }
    TextDrawing drawing;
    drawing.window = ps->window;
    drawing.baseline = at;
    // Points at the caller's bytes without copying them, so a back end that keeps the record must
    // copy the text.
    drawing.text = reinterpret_cast<const uint8_t*>(text);
    drawing.length = length;
    drawing.foreground = ps->foreground;
    drawing.background = ps->background;
    drawing.mix = ps->mix;
    drawing.backMix = ps->backMix;
    drawing.font = f;
    drawing.surface = &surface;
    drawing.box = box;
    drawing.clip = clip;
    PlatformBackend& backend = platformBackend();
    // With FM_LEAVEALONE no glyph is rendered, but the call is still recorded through textDrawn.
    if (ps->mix != FM_LEAVEALONE) backend.renderText(drawing);
    backend.textDrawn(drawing);
    notifyChanged(place);
    return true;
}

// A null space fails in GpiMove and ends the call there. With a valid space the position is moved
// even if the text is then refused.
bool GpiCharStringAt(HPS ps, const IPoint& position, int32_t length, const char* text) {
    return GpiMove(ps, position) && GpiCharString(ps, length, text);
}

bool WinFillRect(HPS ps, const IRectangle& rect, int32_t colorIndex) {
    if (!ps) return false;
    DrawingLock lock;
    WindowCore::Placement place;
    if (!WindowCore::get().placementOf(ps->window, place)) return true;
    // Shifts the rectangle by the window's origin and cuts it to the visible area. If nothing is
    // left, the call returns true and the back end is not told.
    IRectangle r = rect.movedBy(place.origin).intersection(place.visible);
    if (r.isEmpty()) return true;
    FillDrawing fill;
    fill.window = ps->window;
    fill.surface = place.surface;
    fill.rect = WindowCore::toSurface(*place.surface, r);
    fill.rgb = pmColorToRgb(colorIndex);
    place.surface->fill(fill.rect, fill.rgb);
    platformBackend().filled(fill);
    notifyChanged(place);
    return true;
}

int32_t WinScrollWindow(HWND window, int32_t dx, int32_t dy, const IRectangle* scroll, const IRectangle* clip,
                        void*, IRectangle*, uint32_t) {
    if (!window) return 0;
    DrawingLock lock;
    IRectangle whole(IPoint(), window->size());
    // Source and clip are both cut to the window, so a scroll cannot take in pixels beyond its
    // edges or write there.
    IRectangle source = (scroll ? *scroll : whole).intersection(whole);
    IRectangle keep = (clip ? *clip : whole).intersection(whole);
    ScrollDrawing drawing;
    drawing.window = window;
    drawing.dx = dx;
    drawing.dy = dy;
    drawing.scroll = source;
    drawing.clip = keep;
    WindowCore::Placement place;
    if (WindowCore::get().placementOf(window, place)) {
        IRectangle src = source.movedBy(place.origin).intersection(place.visible);
        IRectangle dst = keep.movedBy(place.origin).intersection(place.visible);
        drawing.surface = place.surface;
        drawing.surfaceSource = WindowCore::toSurface(*place.surface, src);
        drawing.surfaceClip = WindowCore::toSurface(*place.surface, dst);
        // The surface's y runs downward, so the vertical distance changes sign: 16 upward in the
        // window is -16 here.
        place.surface->scroll(drawing.surfaceSource, dx, -dy, drawing.surfaceClip);
        platformBackend().scrolled(drawing);
        notifyChanged(place);
    } else {
        // Without a placement the scroll is still recorded, with its surface left null.
        platformBackend().scrolled(drawing);
    }
    return 1;
}

bool WinEnableWindowUpdate(HWND window, bool enable) {
    if (!window) return false;
    window->enableUpdate(enable);
    return true;
}
