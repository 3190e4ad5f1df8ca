// The desktop window that shows the phone's display, scaled by a whole number and letterboxed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

constexpr int kDisplayWidth = 176;
constexpr int kDisplayHeight = 220;

// The largest whole scale, at most 4, at which the display with a window frame fits the area.
int fittingScale(int usableWidth, int usableHeight);
// The scale the window opens at: the requested one (0: the fitting scale), reduced to the largest
// that fits the area when it is larger, with a note for the user saying so.
int windowScale(int requested, int usableWidth, int usableHeight, std::string* note);

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window at the scale (0: the fitting scale) with the icon, if the file can be read;
    // false with a reason.
    bool open(int scale, const std::string& iconPath, std::string* error);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

    // Shows a frame of 5-6-5 pixels, kDisplayWidth a row.
    void present(const uint16_t* pixels);
    // Draws the last frame again (after the window was uncovered or resized).
    void redraw();
    // The whole scale at which the window shows the display now.
    int currentScale() const;

    void setTitle(const std::string& title);
    void show();
    void minimise();
    void raise();

private:
    void setIcon(const std::string& path);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint16_t> shown_ = std::vector<uint16_t>(size_t(kDisplayWidth) * kDisplayHeight);
    bool shownValid_ = false;
};

}  // namespace desktop
