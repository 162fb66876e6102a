#pragma once
// A fixed-pitch font by face name and point size. Its metrics come from the
// back end, so every back end lays a screen out alike:
//   averageCharWidth   the advance of every character (the cell width);
//   maxBaselineExtent  the height of a line (the cell height);
//   maxDescender       how far the baseline lies above a line's bottom edge.
// Point sizes are limited to 2..18.

#include <cstdint>
#include <string>

class IWindow;

// The point size a font has until it is told otherwise: the size a window
// opens with, and the glyphs a back end falls back on.
inline constexpr int32_t defaultPointSize = 11;

struct FontMetrics {
    int32_t pointSize = defaultPointSize;
    int32_t averageCharWidth = 9;
    int32_t maxBaselineExtent = 18;
    int32_t maxDescender = 3;
    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

class IFont {
public:
    static constexpr int32_t smallestPointSize = 2;
    static constexpr int32_t largestPointSize = 18;

    // "System VIO" at 11 points.
    IFont();
    // fixedPitch and vectorOnly are recorded; every font of this layer is
    // fixed pitch.
    IFont(const std::string& faceName, int32_t pointSize, bool fixedPitch = true, bool vectorOnly = false);
    // The font of a window (the default font when none was set).
    explicit IFont(const IWindow* window);

    const std::string& name() const { return faceName_; }
    int32_t pointSize() const { return metrics_.pointSize; }
    int32_t averageCharWidth() const { return metrics_.averageCharWidth; }
    int32_t maxBaselineExtent() const { return metrics_.maxBaselineExtent; }
    int32_t maxDescender() const { return metrics_.maxDescender; }
    bool isFixedPitch() const { return fixedPitch_; }
    bool isVectorOnly() const { return vectorOnly_; }
    const FontMetrics& metrics() const { return metrics_; }

private:
    std::string faceName_;
    FontMetrics metrics_;
    bool fixedPitch_ = true;
    bool vectorOnly_ = false;
};
