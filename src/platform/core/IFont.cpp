/*
 * Builds fonts whose metrics come from the back end at construction, after clamping: asking for 30
 * points gets those of 18.
 */
#include "platform/core/IFont.h"

#include <algorithm>

#include "platform/core/IWindow.h"
#include "platform/core/PlatformBackend.h"

static FontMetrics metricsFor(int32_t pointSize) {
    return platformBackend().fontMetrics(std::clamp(pointSize, IFont::smallestPointSize, IFont::largestPointSize));
}

IFont::IFont() : IFont("System VIO", defaultPointSize) {}

IFont::IFont(const std::string& faceName, int32_t pointSize, bool fixedPitch, bool vectorOnly)
    : faceName_(faceName), metrics_(metricsFor(pointSize)), fixedPitch_(fixedPitch), vectorOnly_(vectorOnly) {}

// A null window yields the default font, so callers need no check.
IFont::IFont(const IWindow* window) : IFont(window ? window->font() : IFont()) {}
