#pragma once
// The frame window: a top-level window with borders and a title bar around
// its client window. Its rectangle is in desktop coordinates. The back end
// decides the border sizes (BackendTypes.h, FrameBorders); the frame keeps
// its client exactly on its client rectangle.
//
// Closing the frame (the window manager's close button, a script's "close")
// never destroys it: WM_SYSCOMMAND SC_CLOSE is sent to the client window,
// whose handlers decide what closing means.

#include <string>

#include "platform/core/IWindow.h"

inline constexpr uint32_t FCF_TITLEBAR = 0x00000001u;
inline constexpr uint32_t FCF_SYSMENU = 0x00000002u;
inline constexpr uint32_t FCF_SIZEBORDER = 0x00000008u;
inline constexpr uint32_t FCF_MINBUTTON = 0x00000010u;
inline constexpr uint32_t FCF_MAXBUTTON = 0x00000020u;
inline constexpr uint32_t FCF_TASKLIST = 0x00000800u;
inline constexpr uint32_t FCF_ICON = 0x00004000u;
inline constexpr uint32_t FCF_SHELLPOSITION = 0x00000400u;

// The largest frame, each way, in pixels. Window systems bound their
// windows; this one keeps a frame, and the pixels kept for it, within a
// size no desktop exceeds by much, whatever rectangle it is asked to take.
inline constexpr int32_t largestFrameSize = 8192;

class IFrameWindow : public IWindow {
public:
    static constexpr uint32_t defaultStyle =
        FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST | FCF_SHELLPOSITION;

    // resourceId names the icon; the frame starts hidden at a default
    // position.
    explicit IFrameWindow(uint32_t resourceId = 0, uint32_t frameStyle = defaultStyle | FCF_TITLEBAR);
    ~IFrameWindow() override;

    bool isFrameWindow() const override { return true; }
    uint32_t frameStyle() const { return frameStyle_; }

    // Makes the window the client: it is moved and sized to the client
    // rectangle, now and whenever the frame changes size.
    IFrameWindow& setClient(IWindow* client);
    IWindow* client() const { return client_; }
    IWindow* clientWindow() const { return client_; }

    // The frame rectangle of a maximized frame (the borders lie just off the
    // desktop).
    IRectangle maximizeRect() const;
    // The frame rectangle around a client rectangle, and back (desktop
    // coordinates).
    IRectangle frameRectFor(const IRectangle& clientRect) const;
    IRectangle clientRectFor(const IRectangle& frameRect) const;
    // Moves and sizes the frame so that its client occupies the rectangle.
    IFrameWindow& moveSizeToClient(const IRectangle& clientRect);
    // Moving or sizing the frame tells the back end, unless the change came
    // from it (the user's move). A rectangle larger than largestFrameSize is
    // cut to it, its upper left corner kept.
    IFrameWindow& moveSizeTo(const IRectangle& rect) override;

    bool isMinimized() const { return minimized_; }

    IFrameWindow& show(bool visible = true) override;

    // The text of the title bar (ITitle sets it).
    IFrameWindow& setTitleText(const std::string& text);
    const std::string& titleText() const { return title_; }

protected:
    bool defaultProcedure(IEvent& event) override;
    void sizeChanged(const ISize& oldSize) override;

private:
    friend class WindowCore;
    uint32_t resourceId_;
    uint32_t frameStyle_;
    IWindow* client_ = nullptr;
    bool minimized_ = false;
    bool fromBackend_ = false;
    std::string title_;
};

inline bool isFrameMinimized(const IFrameWindow& frame) { return frame.isMinimized(); }

// The frame's title: the title bar shows the object text, and after " - "
// the view text when there is one.
class ITitle {
public:
    ITitle(IFrameWindow* frame, const std::string& objectText = "", const std::string& viewText = "");
    ITitle& setViewText(const std::string& text);
    const std::string& objectText() const { return objectText_; }
    const std::string& viewText() const { return viewText_; }
    // What the title bar shows.
    std::string text() const;

private:
    void apply();
    IFrameWindow* frame_;
    std::string objectText_;
    std::string viewText_;
};
