/*
 * Keeps two parallel arrays, colours and glyph marks, both indexed as y * width + x, so resizing,
 * filling and scrolling must change them together. Each drawing call first cuts its rectangle to
 * the surface, which keeps the indexes in range, and then adds the changed area to one dirty
 * rectangle. takeDirty hands that rectangle over and starts the next one empty.
 */
#include "platform/core/BackingSurface.h"

#include <algorithm>

#include "platform/core/Colors.h"

SurfaceRect SurfaceRect::intersection(const SurfaceRect& r) const {
    int32_t x0 = std::max(x, r.x), y0 = std::max(y, r.y);
    int32_t x1 = std::min(x + width, r.x + r.width), y1 = std::min(y + height, r.y + r.height);
    // Right and bottom edges are exclusive, so rectangles that only touch, such as x 0 to 10 and x
    // 10 to 20, give the empty rectangle.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

SurfaceRect SurfaceRect::unionWith(const SurfaceRect& r) const {
    // An empty side must not count: uniting {0, 0, 0, 0} with {50, 50, 10, 10} by the formula
    // below would stretch the result to the origin.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    int32_t x0 = std::min(x, r.x), y0 = std::min(y, r.y);
    int32_t x1 = std::max(x + width, r.x + r.width), y1 = std::max(y + height, r.y + r.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

BackingSurface::BackingSurface(int32_t width, int32_t height) { resize(width, height); }

void BackingSurface::resize(int32_t width, int32_t height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    std::vector<GlyphMark> marks(size_t(width) * height);
    // width_ and height_ still hold the old size here, which indexing the old rows needs, so they
    // change only after the copy.
    for (int32_t y = 0; y < std::min(height, height_); ++y) {
        for (int32_t x = 0; x < std::min(width, width_); ++x) {
            pixels[size_t(y) * width + x] = pixels_[size_t(y) * width_ + x];
            marks[size_t(y) * width + x] = marks_[size_t(y) * width_ + x];
        }
    }
    pixels_.swap(pixels);
    marks_.swap(marks);
    width_ = width;
    height_ = height;
    dirty_ = {0, 0, width, height};
}

uint32_t BackingSurface::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * width_ + x];
}

const GlyphMark* BackingSurface::mark(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &marks_[size_t(y) * width_ + x];
}

void BackingSurface::touch(const SurfaceRect& r) { dirty_ = dirty_.unionWith(r); }

void BackingSurface::fill(const SurfaceRect& rect, uint32_t rgb) {
    SurfaceRect r = rect.intersection({0, 0, width_, height_});
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            pixels_[size_t(y) * width_ + x] = rgb;
            marks_[size_t(y) * width_ + x] = GlyphMark{};
        }
    }
    touch(r);
}

void BackingSurface::markGlyph(const SurfaceRect& box, const SurfaceRect& clip, uint8_t character, int8_t foreground,
                               int8_t background, bool opaque) {
    SurfaceRect r = box.intersection(clip).intersection({0, 0, width_, height_});
    if (r.isEmpty()) return;
    // A box whose upper left corner is cut off, such as one at x -2, gets covered marks but no
    // origin, and no index is computed for the corner.
    bool cornerVisible = r.x == box.x && r.y == box.y;
    GlyphMark* corner = cornerVisible ? &marks_[size_t(box.y) * width_ + box.x] : nullptr;
    // Only the corner mark changes, so the box below keeps its character and colours, and
    // background goes unused.
    if (!opaque && corner && (corner->flags & GlyphMark::origin)) {
        // Laid over a character box that starts here: an overlay of it.
        corner->overlay = character;
        corner->overlayForeground = foreground;
        corner->flags |= GlyphMark::overlaid;
        touch(r);
        return;
    }
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            GlyphMark& m = marks_[size_t(y) * width_ + x];
            int8_t under = background;
            if (!opaque) {
                // Over a plain background: that colour, as far as a colour
                // index shows it.
                under = (m.flags & (GlyphMark::covered | GlyphMark::origin))
                            ? m.background
                            : int8_t(pmColorOfRgb(pixels_[size_t(y) * width_ + x]));
            }
            // This also wipes an origin left by an older box; the new box's own is set after the
            // loop.
            m = GlyphMark{character, GlyphMark::covered, foreground, under, 0, 0};
        }
    }
    if (corner) corner->flags = GlyphMark::covered | GlyphMark::origin;
    touch(r);
}

void BackingSurface::scroll(const SurfaceRect& source, int32_t dx, int32_t dy, const SurfaceRect& clip) {
    SurfaceRect src = source.intersection({0, 0, width_, height_});
    if (src.isEmpty()) return;
    // The source is copied out first because it may overlap the destination, and moving in place
    // could overwrite pixels not yet read.
    std::vector<uint32_t> pixels(size_t(src.width) * src.height);
    std::vector<GlyphMark> marks(size_t(src.width) * src.height);
    for (int32_t y = 0; y < src.height; ++y) {
        for (int32_t x = 0; x < src.width; ++x) {
            pixels[size_t(y) * src.width + x] = pixels_[size_t(src.y + y) * width_ + src.x + x];
            marks[size_t(y) * src.width + x] = marks_[size_t(src.y + y) * width_ + src.x + x];
        }
    }
    // clip limits where pixels land, not what is read. Source pixels outside dest keep their old
    // colour and mark.
    SurfaceRect dest = SurfaceRect{src.x + dx, src.y + dy, src.width, src.height}
                           .intersection(clip)
                           .intersection({0, 0, width_, height_});
    for (int32_t y = dest.y; y < dest.y + dest.height; ++y) {
        for (int32_t x = dest.x; x < dest.x + dest.width; ++x) {
            // Undoes the move to find the copied pixel: with src.x 10 and dx 5, column 15 reads
            // copy column 0, and a clip starting at 18 begins with column 3.
            size_t from = size_t(y - dy - src.y) * src.width + (x - dx - src.x);
            pixels_[size_t(y) * width_ + x] = pixels[from];
            marks_[size_t(y) * width_ + x] = marks[from];
        }
    }
    touch(dest);
}

SurfaceRect BackingSurface::takeDirty() {
    SurfaceRect d = dirty_;
    dirty_ = {};
    return d;
}
