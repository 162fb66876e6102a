#pragma once
// Points, sizes and rectangles in pixels. Coordinates follow the window
// system's convention: the origin is the lower left corner, y grows upward.
// A rectangle's maxX and maxY lie just outside it, so its width is
// maxX - minX and a rectangle with equal edges is empty.
//
// Sums and differences saturate at the limits of 32 bits instead of
// wrapping: a point far off the desktop stays far off in the same
// direction, whatever placement a window was given.

#include <algorithm>
#include <cstdint>
#include <limits>

constexpr int32_t saturated(int64_t value) {
    return value < std::numeric_limits<int32_t>::min()   ? std::numeric_limits<int32_t>::min()
           : value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(value);
}
constexpr int32_t saturatedSum(int32_t a, int32_t b) { return saturated(int64_t{a} + b); }
constexpr int32_t saturatedDifference(int32_t a, int32_t b) { return saturated(int64_t{a} - b); }

struct IPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr IPoint() = default;
    constexpr IPoint(int32_t px, int32_t py) : x(px), y(py) {}
    friend constexpr bool operator==(const IPoint&, const IPoint&) = default;
    constexpr IPoint operator+(const IPoint& o) const { return {saturatedSum(x, o.x), saturatedSum(y, o.y)}; }
    constexpr IPoint operator-(const IPoint& o) const { return {saturatedDifference(x, o.x), saturatedDifference(y, o.y)}; }
};

struct ISize {
    int32_t width = 0;
    int32_t height = 0;

    constexpr ISize() = default;
    constexpr ISize(int32_t w, int32_t h) : width(w), height(h) {}
    friend constexpr bool operator==(const ISize&, const ISize&) = default;
    constexpr ISize operator+(const ISize& o) const { return {saturatedSum(width, o.width), saturatedSum(height, o.height)}; }
    constexpr ISize operator-(const ISize& o) const { return {saturatedDifference(width, o.width), saturatedDifference(height, o.height)}; }
};

struct IRectangle {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;

    constexpr IRectangle() = default;
    constexpr IRectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
        : minX(x0), minY(y0), maxX(x1), maxY(y1) {}
    constexpr IRectangle(const IPoint& origin, const ISize& size)
        : minX(origin.x), minY(origin.y), maxX(saturatedSum(origin.x, size.width)), maxY(saturatedSum(origin.y, size.height)) {}
    friend constexpr bool operator==(const IRectangle&, const IRectangle&) = default;

    constexpr int32_t width() const { return saturatedDifference(maxX, minX); }
    constexpr int32_t height() const { return saturatedDifference(maxY, minY); }
    constexpr ISize size() const { return {width(), height()}; }
    constexpr IPoint bottomLeft() const { return {minX, minY}; }
    constexpr IPoint topRight() const { return {maxX, maxY}; }
    constexpr bool isEmpty() const { return maxX <= minX || maxY <= minY; }
    constexpr bool contains(const IPoint& p) const {
        return p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY;
    }
    constexpr bool contains(const IRectangle& r) const {
        return r.minX >= minX && r.maxX <= maxX && r.minY >= minY && r.maxY <= maxY;
    }
    constexpr IRectangle movedBy(const IPoint& d) const {
        return {saturatedSum(minX, d.x), saturatedSum(minY, d.y), saturatedSum(maxX, d.x), saturatedSum(maxY, d.y)};
    }
    // The common part; empty rectangles come out as (0, 0, 0, 0).
    constexpr IRectangle intersection(const IRectangle& r) const {
        IRectangle out(std::max(minX, r.minX), std::max(minY, r.minY), std::min(maxX, r.maxX),
                       std::min(maxY, r.maxY));
        return out.isEmpty() ? IRectangle() : out;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr IRectangle unionWith(const IRectangle& r) const {
        if (isEmpty()) return r;
        if (r.isEmpty()) return *this;
        return {std::min(minX, r.minX), std::min(minY, r.minY), std::max(maxX, r.maxX),
                std::max(maxY, r.maxY)};
    }
};

// A closed range of integers, as a scroll bar's range.
struct IRange {
    int32_t lowerBound = 0;
    int32_t upperBound = 0;
    friend constexpr bool operator==(const IRange&, const IRange&) = default;
};
