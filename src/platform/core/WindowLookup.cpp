/*
 * Both lookups climb the parent chain to the first match, so the innermost frame decides; frameOf
 * starts at the parent, so a frame never answers itself.
 */
#include "platform/core/WindowLookup.h"

#include "platform/core/IFrameWindow.h"

IFrameWindow* frameOf(const IWindow* window) {
    for (const IWindow* w = window ? window->parentWindow() : nullptr; w; w = w->parentWindow())
        if (w->isFrameWindow()) return const_cast<IFrameWindow*>(static_cast<const IFrameWindow*>(w));
    return nullptr;
}

IWindow* clientOf(IWindow* window) {
    for (IWindow* w = window; w; w = w->parentWindow())
        if (w->parentWindow() && w->parentWindow()->isFrameWindow()) return w;
    return nullptr;
}
