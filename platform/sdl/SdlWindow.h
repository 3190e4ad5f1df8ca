// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window that shows the window picture, one window pixel a picture pixel, centred on
// black when the window is larger (resized, or full screen); sent through the window's own surface or
// through an SDL renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/Geometry.h"
#include "platform/window/LayoutChoice.h"
#include "platform/window/WindowPicture.h"

namespace desktop {

// Room left for the window's title bar and frame, which SDL cannot tell before the window exists.
constexpr int kFrameAllowance = window::WINDOW_FRAME_ALLOWANCE;

// The largest whole scale, at most the limit, at which a picture of scale 1 of the given size fits
// the area (with the window's frame when framed); at least 1.
int fittingScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight, int limit, bool framed);

// How the picture reaches the screen. The window's surface copies only the changed parts to the
// window system and needs neither a graphics driver nor its threads; a renderer draws the picture as
// a texture (OpenGL where there is one). Surface is the default; a renderer serves where the window
// system gives no surface.
enum class Output { Surface, Renderer };
constexpr const char* kOutputVariable = "FREECELL_OUTPUT";
// "surface" or "renderer"; nothing for another word.
std::optional<Output> parseOutput(const std::string& word);

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window at the size with the icon, if the file can be read, sending through the output
    // asked for (or the renderer, when the surface cannot be had); false with a reason.
    bool open(int width, int height, int minimumWidth, int minimumHeight, const std::string& iconPath, Output output,
              std::string* error);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }
    Output output() const { return renderer_ != nullptr ? Output::Renderer : Output::Surface; }

    // Readies the window for the picture at its size, centred (on opening, and after the window or the
    // picture was resized): the window's surface, black where the picture does not reach, becomes the
    // picture's memory where its format allows. The picture is painted whole at its next update; until
    // the next attach or close it may paint into the window's memory.
    void attach(window::WindowPicture& picture);
    // Shows the updated picture, sending only the parts given (all of it first after an attach).
    void show(const window::WindowPicture& picture, const std::vector<window::Rect>& parts);
    // Shows what was last sent again (after the window was uncovered).
    void reshow();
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
    bool openRenderer(std::string* error);
    void sendToSurface(const window::WindowPicture& picture, const std::vector<window::Rect>& parts);
    void sendToRenderer(const window::WindowPicture& picture, const std::vector<window::Rect>& parts);
    void present();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, as of the last attach
    SDL_Point surfaceOrigin_{0, 0};   // where the picture's corner is in it
    bool paintsSurface_ = false;      // the picture paints straight into it
    bool wholeDue_ = false;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::vector<window::Rect> wholePicture_;
    std::vector<SDL_Rect> sentRects_;
};

}  // namespace desktop
