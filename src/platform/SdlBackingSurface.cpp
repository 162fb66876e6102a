/*
 * Keeps an array of 32-bit pixels, top row first, and a list of changed rectangles. Drawing calls
 * come with y counted from the lower edge; they are converted to rows from the top, limited to the
 * surface, written, and reported to markDirty. takeDirty hands the list over and leaves it empty.
 * Until resize gives the surface a size there are no pixels, and drawing changes nothing.
 */
#include "platform/SdlBackingSurface.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t mostDirtyRects = 16;

SdlRect intersect(const SdlRect& a, const SdlRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

SdlRect unite(const SdlRect& a, const SdlRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Shared edges count as touching, so neighbouring text runs merge: on the same rows, x 0 with w 8
// and x 8 with w 8 become one rectangle 16 wide.
bool touch(const SdlRect& a, const SdlRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

} // namespace

void SdlBackingSurface::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != surfaceWidth || height != surfaceHeight) {
        std::vector<uint32_t> resized(static_cast<size_t>(width) * height, 0);
        const int keepW = std::min(width, surfaceWidth), keepH = std::min(height, surfaceHeight);
        // Rows are copied singly because the distance between rows changes with the width.
        for (int y = 0; y < keepH; ++y)
            std::memcpy(resized.data() + static_cast<size_t>(y) * width,
                        data.data() + static_cast<size_t>(y) * surfaceWidth, keepW * sizeof(uint32_t));
        data.swap(resized);
        surfaceWidth = width;
        surfaceHeight = height;
    }
    markAllDirty();
}

SdlPixels SdlBackingSurface::pixels() {
    return SdlPixels{data.data(), surfaceWidth, surfaceHeight, surfaceWidth};
}

uint32_t SdlBackingSurface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surfaceWidth || y >= surfaceHeight) return 0;
    return data[static_cast<size_t>(y) * surfaceWidth + x];
}

SdlRect SdlBackingSurface::fromLowerLeft(int x, int y, int w, int h) const {
    // With a surface height of 100, y 10 and h 20 give row 70, from 100 - (10 + 20).
    return SdlRect{x, surfaceHeight - (y + h), w, h};
}

void SdlBackingSurface::markDirty(SdlRect rect) {
    rect = intersect(rect, SdlRect{0, 0, surfaceWidth, surfaceHeight});
    if (rect.empty()) return;
    // Merge with every rectangle it touches, repeatedly, so the list stays
    // free of overlaps.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < dirty.size(); ++i) {
            if (touch(dirty[i], rect)) {
                // The grown rectangle can touch ones it missed before, so the search starts over
                // after each merge.
                rect = unite(rect, dirty[i]);
                dirty.erase(dirty.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    dirty.push_back(rect);
    // Past 16 entries the list collapses into one bounding box, which keeps the search above
    // short.
    if (dirty.size() > mostDirtyRects) {
        SdlRect all = dirty.front();
        for (const SdlRect& r : dirty) all = unite(all, r);
        dirty.assign(1, all);
    }
}

void SdlBackingSurface::markAllDirty() {
    dirty.clear();
    if (surfaceWidth > 0 && surfaceHeight > 0) dirty.push_back(SdlRect{0, 0, surfaceWidth, surfaceHeight});
}

std::vector<SdlRect> SdlBackingSurface::takeDirty() {
    std::vector<SdlRect> taken;
    taken.swap(dirty);
    return taken;
}

int SdlBackingSurface::drawText(int x, int baselineY, const uint8_t* bytes, int count,
                                const SdlGlyphSet& glyphs, int descender, uint32_t foreground,
                                uint32_t background, bool paintBackground) {
    const int w = glyphs.cellWidth(), h = glyphs.cellHeight();
    if (count <= 0 || w <= 0 || h <= 0) return x + std::max(count, 0) * w;
    // A surface height of 400, baseline 20, descender 4 and cell height 16 give top 368, so the
    // cells cover rows 368 to 383.
    const int top = surfaceHeight - (baselineY - descender) - h;
    const SdlPixels target = pixels();
    for (int i = 0; i < count; ++i) {
        const int cellX = x + i * w;
        // The first cell past the right edge ends the loop, while cells wholly left of the surface
        // are skipped; the returned x still counts them all.
        if (cellX >= surfaceWidth) break;
        if (cellX + w <= 0) continue;
        drawGlyphCell(target, cellX, top, glyphs, bytes[i], foreground, background, paintBackground);
    }
    markDirty(SdlRect{x, top, count * w, h});
    return x + count * w;
}

void SdlBackingSurface::fill(int x, int y, int w, int h, uint32_t colour) {
    const SdlRect rect = intersect(fromLowerLeft(x, y, w, h), SdlRect{0, 0, surfaceWidth, surfaceHeight});
    if (rect.empty()) return;
    // The top byte is cleared, so a filled pixel holds 24 bits of colour.
    for (int row = rect.y; row < rect.y + rect.h; ++row)
        std::fill_n(data.data() + static_cast<size_t>(row) * surfaceWidth + rect.x, rect.w, colour & 0xFFFFFF);
    markDirty(rect);
}

void SdlBackingSurface::scroll(int left, int bottom, int right, int top, int dx, int dy) {
    const SdlRect area = intersect(fromLowerLeft(left, bottom, right - left, top - bottom),
                                   SdlRect{0, 0, surfaceWidth, surfaceHeight});
    if (area.empty() || (dx == 0 && dy == 0)) return;
    // In rows from the top, an upward move is a move to smaller rows.
    const int moveY = -dy;
    // Only pixels that stay inside the area are moved: with area x 0, w 100 and dx 30, the source
    // is x 0, w 70, and it lands at x 30.
    const SdlRect source = intersect(SdlRect{area.x - dx, area.y - moveY, area.w, area.h}, area);
    if (source.empty()) return;
    const SdlRect destination{source.x + dx, source.y + moveY, source.w, source.h};
    const size_t rowBytes = static_cast<size_t>(source.w) * sizeof(uint32_t);
    auto copyRow = [&](int i) {
        std::memmove(data.data() + static_cast<size_t>(destination.y + i) * surfaceWidth + destination.x,
                     data.data() + static_cast<size_t>(source.y + i) * surfaceWidth + source.x, rowBytes);
    };
    // Source and destination rows may overlap, so a downward move starts with the last row; the
    // other order would overwrite rows not yet read. memmove handles overlap within a row.
    if (moveY > 0)
        for (int i = source.h - 1; i >= 0; --i) copyRow(i);
    else
        for (int i = 0; i < source.h; ++i) copyRow(i);
    markDirty(destination);
}
