/*
 * Owns one SDL window and copies a caller's 32-bit pixels into its software surface. startVideo()
 * must succeed before create(), and windows must be destroyed before stopVideo(); the videoStarted
 * flag is shared by all SdlWindow objects. Methods that act on the window first check that it
 * exists, so calls before create() do nothing or return an empty value. present() writes the
 * window surface and shownPixel() reads it back.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool videoStarted = false;

// Copies one rectangle of 0x00RRGGBB pixels into the window surface.
void copyArea(SDL_Surface* target, const uint32_t* pixels, int width, int height, SdlWindow::Area area) {
    // The far edges are computed before x and y are raised to 0, so an area partly off the left
    // side loses width: x -5 with w 20 gives right 15 and copies 15 pixels. Clamping x first would
    // copy 20.
    const int right = std::min({area.x + area.w, target->w, width});
    const int bottom = std::min({area.y + area.h, target->h, height});
    area.x = std::max(area.x, 0);
    area.y = std::max(area.y, 0);
    if (right <= area.x || bottom <= area.y) return;
    const uint32_t* first = pixels + static_cast<size_t>(area.y) * width + area.x;
    uint8_t* destination = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(area.y) * target->pitch +
                           static_cast<size_t>(area.x) * target->format->BytesPerPixel;
    // The source rows are packed, width * 4 bytes each, while the surface has its own pitch and
    // pixel format; SDL converts between the two.
    SDL_ConvertPixels(right - area.x, bottom - area.y, SDL_PIXELFORMAT_RGB888, first, width * 4,
                      target->format->format, destination, target->pitch);
}

} // namespace

bool SdlWindow::startVideo(std::string& reason) {
    if (videoStarted) return true;
    // Without this SDL turns SIGINT and SIGTERM into quit events. The hint is read during
    // SDL_Init, so it has to be set before that call.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The program's window should not stop the desktop's compositing.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the window is the frame's close command only: SDL is not to
    // add a quit request of its own (the program would read two Escapes).
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window shows a software surface: no OpenGL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that activates the window is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a display server SDL would settle on its invisible offscreen
    // driver, and the program would wait for keys nobody can type. Those
    // drivers are taken only when SDL_VIDEODRIVER asks for them (the tests).
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset, here and in isSet.
    bool driverRequested = requested != nullptr && requested[0] != '\0';
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    if (!driverRequested && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // The error text is copied before SDL_Quit, which may clear it.
        reason = SDL_GetError();
        SDL_Quit();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A display variable can be set while no server answers; SDL_Init may then still succeed with
    // one of these drivers, so the chosen driver is checked as well.
    if (!driverRequested && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        reason = "no window system answered";
        SDL_Quit();
        return false;
    }
    // Set only on full success, so a failed start can be tried again.
    videoStarted = true;
    // SDL sends text events only while text input is on, and the key translation needs them to
    // complete character keys.
    SDL_StartTextInput();
    return true;
}

void SdlWindow::stopVideo() {
    if (!videoStarted) return;
    SDL_StopTextInput();
    // SDL_Quit ends all of SDL's subsystems, audio included, so windows and the audio device must
    // be released before it.
    SDL_Quit();
    videoStarted = false;
}

SdlWindow::~SdlWindow() {
    destroy();
}

bool SdlWindow::create(const std::string& title, int width, int height, std::string& reason) {
    // A second create() replaces the window, which then has a new SDL id.
    destroy();
    // The window starts hidden, so it can be sized and placed before show() reveals it. Sizes
    // below 1 are raised to 1.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, std::max(width, 1),
                              std::max(height, 1), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        reason = SDL_GetError();
        return false;
    }
    return true;
}

void SdlWindow::destroy() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

uint32_t SdlWindow::windowId() const {
    return window ? SDL_GetWindowID(window) : 0;
}

void SdlWindow::show(bool visible) {
    if (!window) return;
    if (visible) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

void SdlWindow::setTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

bool SdlWindow::setIcon(const std::string& bmpPath) {
    if (!window || bmpPath.empty()) return false;
    SDL_Surface* icon = SDL_LoadBMP(bmpPath.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the loaded surface can go.
    SDL_FreeSurface(icon);
    return true;
}

void SdlWindow::place(int x, int y, int width, int height) {
    if (!window) return;
    SDL_SetWindowSize(window, std::max(width, 1), std::max(height, 1));
    SDL_SetWindowPosition(window, x, y);
}

void SdlWindow::clientGeometry(int& x, int& y, int& width, int& height) const {
    x = y = width = height = 0;
    if (!window) return;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
}

std::optional<SdlBorders> SdlWindow::borders() const {
    SdlBorders b;
    if (!window) return b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) {
        // Unsupported, or not known yet: SDL tells the two apart only by
        // the driver.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "x11") != 0) return std::nullopt;
        return SdlBorders{};
    }
    return b;
}

bool SdlWindow::isMinimized() const {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlWindow::minimize(bool minimized) {
    if (!window) return;
    if (minimized) SDL_MinimizeWindow(window);
    else SDL_RestoreWindow(window);
}

void SdlWindow::warpPointer(int x, int y) {
    if (window) SDL_WarpMouseInWindow(window, x, y);
}

void SdlWindow::desktopGeometry(int& x, int& y, int& width, int& height) {
    SDL_Rect r{0, 0, 0, 0};
    // Falls back to the whole display when the usable area is unknown or empty. If that fails too,
    // the result is all zeros.
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) SDL_GetDisplayBounds(0, &r);
    x = r.x;
    y = r.y;
    width = r.w;
    height = r.h;
}

void SdlWindow::present(const uint32_t* pixels, int width, int height, const std::vector<Area>& areas,
                        bool whole) {
    if (!window || !pixels) return;
    // Fetched anew at each call, because resizing the window invalidates the earlier surface.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    // A size mismatch forces a full redraw, since areas alone would leave the rest of a new
    // surface unpainted.
    whole = whole || target->w != width || target->h != height;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    std::vector<SDL_Rect> shown;
    if (whole) {
        // Black fills whatever the pixels do not cover: a 640 by 400 image in an 800 by 600 window
        // leaves 160 columns on the right and 200 rows below.
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        copyArea(target, pixels, width, height, Area{0, 0, target->w, target->h});
        shown.push_back(SDL_Rect{0, 0, target->w, target->h});
    } else {
        for (const Area& a : areas) {
            copyArea(target, pixels, width, height, a);
            shown.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
        }
    }
    // The surface must be unlocked before SDL puts it on the screen.
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
}

uint32_t SdlWindow::shownPixel(int x, int y) const {
    if (!window) return 0;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    // A point outside the surface gives 0, the same value as a black pixel.
    if (!target || x < 0 || y < 0 || x >= target->w || y >= target->h) return 0;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    uint32_t value = 0;
    const uint8_t* p = static_cast<const uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch +
                       static_cast<size_t>(x) * target->format->BytesPerPixel;
    // Copies only the bytes one pixel has, so a 16-bit surface does not pull in its neighbour;
    // SDL_GetRGB then decodes the value by the surface's format.
    std::memcpy(&value, p, std::min<size_t>(target->format->BytesPerPixel, sizeof value));
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, target->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}
