#pragma once
// Presentation spaces: drawing into a window's pixels. Any thread may draw;
// each call takes the drawing lock (DrawingLock.h). What is drawn lands in the
// backing surface of the window's top-level window, clipped to the window and
// its ancestors.
//
// Text is drawn in the presentation space's font (the window's font when the
// space was fetched), one fixed-width cell per byte: a character at baseline
// (x, y) fills the box from x to x + averageCharWidth and from
// y - maxDescender to y - maxDescender + maxBaselineExtent. With the
// background mix BM_OVERPAINT the box is filled with the background colour;
// with BM_LEAVEALONE only the glyph is laid over what is there. Foreground mix
// FM_LEAVEALONE draws no glyph.
//
// Typical use (the cell window):
//     HPS ps = WinGetPS(window);
//     GpiSetMix(ps, FM_OVERPAINT); GpiSetBackMix(ps, BM_OVERPAINT);
//     GpiSetColor(ps, CLR_WHITE); GpiSetBackColor(ps, CLR_DARKBLUE);
//     GpiMove(ps, IPoint(0, (rows - 1 - i) * cellHeight + descender));
//     GpiCharString(ps, n, text);
//     WinReleasePS(ps);
// Tests read back what was drawn per cell with ScreenText.h.

#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/core/IFont.h"

class IWindow;
class PresentationSpace;
using HPS = PresentationSpace*;
using HWND = IWindow*;
// Stands for the desktop window in the calls that take one.
inline constexpr HWND HWND_DESKTOP = nullptr;

inline constexpr int32_t FM_DEFAULT = 0;
inline constexpr int32_t FM_OR = 1;
inline constexpr int32_t FM_OVERPAINT = 2;
inline constexpr int32_t FM_LEAVEALONE = 5;
inline constexpr int32_t BM_DEFAULT = 0;
inline constexpr int32_t BM_OR = 1;
inline constexpr int32_t BM_OVERPAINT = 2;
inline constexpr int32_t BM_LEAVEALONE = 5;

// A presentation space for drawing outside a paint request; release it with
// WinReleasePS. Defaults: foreground CLR_NEUTRAL, background CLR_BACKGROUND,
// FM_OVERPAINT, BM_LEAVEALONE, position (0, 0).
HPS WinGetPS(HWND window);
bool WinReleasePS(HPS ps);

// Answering WM_PAINT: validates the window and returns a presentation space;
// updateRect (when given) receives the invalid rectangle. End with
// WinEndPaint.
HPS WinBeginPaint(HWND window, HPS ps = nullptr, IRectangle* updateRect = nullptr);
bool WinEndPaint(HPS ps);

bool GpiSetMix(HPS ps, int32_t mix);
bool GpiSetBackMix(HPS ps, int32_t mix);
bool GpiSetColor(HPS ps, int32_t colorIndex);
bool GpiSetBackColor(HPS ps, int32_t colorIndex);
bool GpiMove(HPS ps, const IPoint& position);
IPoint GpiQueryCurrentPosition(HPS ps);
// Draws length bytes at the current position and advances it past them.
// Returns true; length 0 draws nothing.
bool GpiCharString(HPS ps, int32_t length, const char* text);
// GpiMove then GpiCharString.
bool GpiCharStringAt(HPS ps, const IPoint& position, int32_t length, const char* text);
// Fills a rectangle (window coordinates) with a colour index.
bool WinFillRect(HPS ps, const IRectangle& rect, int32_t colorIndex);

// Moves the pixels of scroll (window coordinates; null: the whole window) by
// (dx, dy), keeping the result inside clip (null: the whole window). The
// vacated pixels keep what they showed; nothing is invalidated or repainted
// (updateRegion, updateRect and flags are accepted and ignored).
int32_t WinScrollWindow(HWND window, int32_t dx, int32_t dy, const IRectangle* scroll, const IRectangle* clip,
                        void* updateRegion = nullptr, IRectangle* updateRect = nullptr, uint32_t flags = 0);

// Switches presenting a window's drawing off and on; on invalidates it.
bool WinEnableWindowUpdate(HWND window, bool enable);
