#include "platform/core/IFrameWindow.h"

#include "platform/core/IHelpWindow.h"
#include "platform/core/WindowCore.h"

// A new frame stands at a default place: three quarters of the desktop,
// a sixteenth in from the left and an eighth down from the top.
static IRectangle shellPosition() {
    ISize desktop = platformBackend().desktopSize();
    int32_t w = desktop.width * 3 / 4, h = desktop.height * 3 / 4;
    int32_t x = desktop.width / 16, top = desktop.height - desktop.height / 8;
    return IRectangle(x, top - h, x + w, top);
}

IFrameWindow::IFrameWindow(uint32_t resourceId, uint32_t frameStyle)
    : IWindow(0, nullptr, nullptr, shellPosition(), 0), resourceId_(resourceId), frameStyle_(frameStyle) {
    // The surface was made while this was still a plain window; a frame's
    // covers only its client area.
    WindowCore::get().resizeSurface(this);
    platformBackend().frameCreated(*this);
}

IFrameWindow::~IFrameWindow() { platformBackend().frameDestroyed(*this); }

IFrameWindow& IFrameWindow::setClient(IWindow* client) {
    client_ = client;
    if (client) client->moveSizeTo(clientRectFor(rect()).movedBy(IPoint() - position()));
    return *this;
}

IRectangle IFrameWindow::maximizeRect() const {
    PlatformBackend& backend = platformBackend();
    ISize desktop = backend.desktopSize();
    FrameBorders b = backend.frameBorders();
    return IRectangle(-b.left, -b.bottom, saturatedSum(desktop.width, b.right), saturatedSum(desktop.height, b.bottom));
}

IRectangle IFrameWindow::frameRectFor(const IRectangle& c) const {
    FrameBorders b = platformBackend().frameBorders();
    return IRectangle(saturatedDifference(c.minX, b.left), saturatedDifference(c.minY, b.bottom), saturatedSum(c.maxX, b.right), saturatedSum(c.maxY, b.top));
}

IRectangle IFrameWindow::clientRectFor(const IRectangle& f) const {
    FrameBorders b = platformBackend().frameBorders();
    return IRectangle(saturatedSum(f.minX, b.left), saturatedSum(f.minY, b.bottom), saturatedDifference(f.maxX, b.right), saturatedDifference(f.maxY, b.top));
}

IFrameWindow& IFrameWindow::moveSizeToClient(const IRectangle& clientRect) {
    return moveSizeTo(frameRectFor(clientRect));
}

IFrameWindow& IFrameWindow::moveSizeTo(const IRectangle& asked) {
    IRectangle newRect = asked;
    if (newRect.width() > largestFrameSize) newRect.maxX = newRect.minX + largestFrameSize;
    if (newRect.height() > largestFrameSize) newRect.minY = newRect.maxY - largestFrameSize;
    IRectangle before = rect();
    IWindow::moveSizeTo(newRect);
    if (rect() != before && !fromBackend_) platformBackend().frameRectChanged(*this);
    return *this;
}

IFrameWindow& IFrameWindow::show(bool visible) {
    IWindow::show(visible);
    platformBackend().frameShown(*this, visible);
    WindowCore& core = WindowCore::get();
    if (visible && !core.focus() && core.isWindowThread()) (client_ ? client_ : static_cast<IWindow*>(this))->setFocus();
    return *this;
}

IFrameWindow& IFrameWindow::setTitleText(const std::string& text) {
    if (text == title_) return *this;
    title_ = text;
    platformBackend().titleChanged(*this, text);
    return *this;
}

void IFrameWindow::sizeChanged(const ISize&) {
    if (client_) client_->moveSizeTo(clientRectFor(rect()).movedBy(IPoint() - position()));
}

// A help request that reaches the frame goes to its help window. No window
// of this program has a help panel of its own, so the help manager reports
// that as an error to the frame, where the program's help handler shows the
// panel of the current screen.
bool IFrameWindow::defaultProcedure(IEvent& event) {
    if (event.eventId() == WM_HELP) {
        if (!IHelpWindow::helpWindowFor(this)) return false;
        IEvent error(this, HM_ERROR, IEventParameter(uint64_t(HMERR_NO_HELP_PANEL)));
        WindowCore::get().dispatchNow(this, error);
        return true;
    }
    if (event.eventId() == WM_SYSCOMMAND) return true;  // closing is the client's affair
    return IWindow::defaultProcedure(event);
}

ITitle::ITitle(IFrameWindow* frame, const std::string& objectText, const std::string& viewText)
    : frame_(frame), objectText_(objectText), viewText_(viewText) {
    apply();
}

ITitle& ITitle::setViewText(const std::string& text) {
    viewText_ = text;
    apply();
    return *this;
}

std::string ITitle::text() const { return viewText_.empty() ? objectText_ : objectText_ + " - " + viewText_; }

void ITitle::apply() {
    if (frame_) frame_->setTitleText(text());
}
