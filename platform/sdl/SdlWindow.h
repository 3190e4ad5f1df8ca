// The desktop window that shows the window picture, one window pixel a picture pixel, centred on
// black when the window is larger (resized, or full screen).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/window/Geometry.h"
#include "platform/window/WindowPicture.h"

namespace desktop {

// Room left for the window's title bar and frame, which SDL cannot tell before the window exists.
constexpr int kFrameAllowance = 48;

// The largest whole scale, at most the limit, at which a picture of scale 1 of the given size fits
// the area (with the window's frame when framed); at least 1.
int fittingScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight, int limit, bool framed);

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window at the size with the icon, if the file can be read; false with a reason.
    bool open(int width, int height, int minimumWidth, int minimumHeight, const std::string& iconPath,
              std::string* error);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

    // Shows the picture, taking only the changed part of it anew (all of it after a change of size).
    void show(const window::WindowPicture& picture, const window::Rect& changed);
    // Shows the last picture again (after the window was uncovered or resized).
    void redraw();
    // The size the window draws at, in pixels.
    void outputSize(int* width, int* height) const;
    // The picture point under a point of the window's own (event) coordinates.
    void toPicture(int x, int y, int* pictureX, int* pictureY) const;

    void setTitle(const std::string& title);
    void show();
    void minimise();
    void raise();
    void toggleFullScreen();
    void setHandCursor(bool hand);

private:
    void setIcon(const std::string& path);
    SDL_Rect pictureRect() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace desktop
