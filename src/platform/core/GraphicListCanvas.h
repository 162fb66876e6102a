#pragma once
// A drawing canvas: a plain child window that draws nothing by itself. Its
// owner paints it through a PaintHandler; left unhandled, a paint fills it
// with its background colour.

#include "platform/core/IWindow.h"

class GraphicListCanvas : public IWindow {
public:
    GraphicListCanvas(uint32_t id, IWindow* parent, IWindow* owner, const IRectangle& rect = {},
                      uint32_t style = WS_VISIBLE)
        : IWindow(id, parent, owner, rect, style) {}
};
