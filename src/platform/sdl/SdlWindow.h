#pragma once
// The one SDL window that shows the frame's client area, and the SDL calls
// around it: starting the video subsystem, placing and sizing the window,
// the window manager's borders, the icon, the title, and presenting the
// backing surface in dirty rectangles (with the help viewer's box laid over
// it). Window thread only: workers never call SDL.
//
// Positions here are SDL's: pixels from the upper left corner of the
// display, y downward.

#include <cstdint>

#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

struct SdlBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and event subsystems, with SDL's own signal
    // handlers off (Ctrl+C in a terminal still ends the process). False with
    // the reason when no display can be opened.
    static bool startVideo(std::string& reason);
    static void stopVideo();

    // Creates the window hidden, resizable, with the client size given.
    bool create(const std::string& title, int width, int height, std::string& reason);
    void destroy();
    bool isOpen() const { return window != nullptr; }
    uint32_t windowId() const;

    void show(bool visible);
    void setTitle(const std::string& title);
    // Sets the window icon from a BMP file; false when it cannot be read.
    bool setIcon(const std::string& bmpPath);

    // The client area's position and size on the display.
    void place(int x, int y, int width, int height);
    void clientGeometry(int& x, int& y, int& width, int& height) const;
    // The window manager's borders: nothing when SDL cannot tell them on
    // this video driver, all zero while the window manager has not told.
    std::optional<SdlBorders> borders() const;
    bool isMinimized() const;
    void minimize(bool minimized);
    // Moves the real pointer to a point of the client area (SDL's window
    // coordinates); some window systems ignore it.
    void warpPointer(int x, int y);

    // The display's usable area (without panels), and its whole size.
    static void desktopGeometry(int& x, int& y, int& width, int& height);

    // A rectangle of pixels, rows from the top.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // Copies areas of 0x00RRGGBB pixels (width x height, rows from the top)
    // to the window and shows them. When the window's size differs from
    // the pixels' (the window manager has not yet taken a new size), or
    // whole is set, all of it is shown, black beyond the pixels.
    void present(const uint32_t* pixels, int width, int height, const std::vector<Area>& areas, bool whole);

    // The pixel shown at (x, y) of the client area, 0x00RRGGBB; used by tests.
    uint32_t shownPixel(int x, int y) const;

private:
    SDL_Window* window = nullptr;
};
