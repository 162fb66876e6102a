/*
 * Compares the desktop size with the saved one and, when it differs, rewrites the size, placement
 * and font sizes in the shared settings.
 */
#include "settings/DesktopCheck.h"

#include "settings/SettingsBlock.h"

FontSizes fontSizesForDesktopWidth(int32_t width) {
    // The bounds are inclusive and tested in ascending order: 800 gives 14 and 5, 801 gives 14 and
    // 12.
    if (width <= 640) return {12, 2};
    if (width <= 800) return {14, 5};
    if (width <= 1024) return {14, 12};
    return {18, 14};
}

void checkDesktopSize(int32_t width, int32_t height) {
    if (width == settings.desktopWidth && height == settings.desktopHeight) return;
    // Storing the size makes the next call with the same size return at once.
    settings.desktopWidth = width;
    settings.desktopHeight = height;
    FramePlacement& placement = settings.framePlacement;
    placement.mode = 2;
    placement.promptArea = PlacementArea{};
    placement.resultsArea = PlacementArea{};
    placement.lastFramePosition = PlacementPoint{};
    const FontSizes sizes = fontSizesForDesktopWidth(width);
    settings.promptFontSize = sizes.prompt;
    settings.resultsFontSize = sizes.results;
}
