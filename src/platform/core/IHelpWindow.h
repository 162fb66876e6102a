#pragma once
// The help window and its handler.
//
// A help request (F1, which never arrives as a character) goes to the focus
// window as WM_HELP and climbs the owner chain to the frame. When a help
// window is associated with that frame, the help manager looks for a panel of
// the window; this program's help table gives none, so it reports the error
// HMERR_NO_HELP_PANEL as an HM_ERROR event to the frame, where an attached
// IHelpHandler's helpError hook may show a panel itself (IHelpWindow::show).
// The back end shows the panel (the headless one records its number).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/IHandler.h"
#include "platform/core/WindowEvents.h"

class IFrameWindow;

class IHelpWindow {
public:
    IHelpWindow();
    virtual ~IHelpWindow();
    IHelpWindow(const IHelpWindow&) = delete;
    IHelpWindow& operator=(const IHelpWindow&) = delete;

    IHelpWindow& setTitle(const std::string& title);
    const std::string& title() const { return title_; }
    // Help requests that reach this frame go to this help window.
    IHelpWindow& setAssociatedWindow(IFrameWindow* frame);
    IFrameWindow* associatedWindow() const { return frame_; }
    IHelpWindow& addLibraries(const std::string& names);
    const std::vector<std::string>& libraries() const { return libraries_; }
    IHelpWindow& setHelpTable(uint32_t tableId);
    uint32_t helpTable() const { return helpTable_; }

    // Shows a help panel.
    IHelpWindow& show(int32_t panelId);
    // Gives the help window a position and size (desktop pixels).
    IHelpWindow& moveSizeTo(const IRectangle& rect);
    const IRectangle& rect() const { return rect_; }

    // The help window associated with a frame, or null.
    static IHelpWindow* helpWindowFor(const IFrameWindow* frame);

private:
    std::string title_;
    IFrameWindow* frame_ = nullptr;
    std::vector<std::string> libraries_;
    uint32_t helpTable_ = 0;
    IRectangle rect_;
};

class IHelpHandler : public IHandler {
public:
    bool dispatchHandlerEvent(IEvent& event) override;

protected:
    // Returns true when it dealt with the error.
    virtual bool helpError(IHelpErrorEvent&) { return false; }
};
