#pragma once
// Finding a window's frame and its top-level client.

class IWindow;
class IFrameWindow;

// The nearest ancestor that is a frame window, climbing parent by parent;
// null when the chain ends first.
IFrameWindow* frameOf(const IWindow* window);

// The window on the parent chain (the window itself included) whose parent is
// a frame window: the frame's top-level client; null when there is none.
IWindow* clientOf(IWindow* window);
