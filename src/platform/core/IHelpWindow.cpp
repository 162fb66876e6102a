/*
 * Keeps a process-wide list of the living help windows so that one can be found by its associated
 * frame, and filters error events for help handlers. The setters just record values, while show
 * passes the panel number straight to the back end.
 */
#include "platform/core/IHelpWindow.h"

#include <algorithm>
#include <vector>

#include "platform/core/PlatformBackend.h"

// Built on first use, so a help window constructed during static initialisation still finds the
// list ready.
static std::vector<IHelpWindow*>& helpWindows() {
    static std::vector<IHelpWindow*> all;
    return all;
}

IHelpWindow::IHelpWindow() { helpWindows().push_back(this); }

IHelpWindow::~IHelpWindow() {
    auto& all = helpWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

IHelpWindow& IHelpWindow::setTitle(const std::string& title) {
    title_ = title;
    return *this;
}

IHelpWindow& IHelpWindow::setAssociatedWindow(IFrameWindow* frame) {
    frame_ = frame;
    return *this;
}

IHelpWindow& IHelpWindow::addLibraries(const std::string& names) {
    libraries_.push_back(names);
    return *this;
}

IHelpWindow& IHelpWindow::setHelpTable(uint32_t tableId) {
    helpTable_ = tableId;
    return *this;
}

IHelpWindow& IHelpWindow::show(int32_t panelId) {
    platformBackend().helpPanelShown(panelId);
    return *this;
}

IHelpWindow& IHelpWindow::moveSizeTo(const IRectangle& rect) {
    rect_ = rect;
    return *this;
}

// The earliest constructed match wins when two share a frame. A null frame matches a help window
// that has no association.
IHelpWindow* IHelpWindow::helpWindowFor(const IFrameWindow* frame) {
    for (IHelpWindow* h : helpWindows())
        if (h->frame_ == frame) return h;
    return nullptr;
}

bool IHelpHandler::dispatchHandlerEvent(IEvent& event) {
    // Returning false leaves other events to the next handler.
    if (event.eventId() != HM_ERROR) return false;
    IHelpErrorEvent error(event);
    return helpError(error);
}
