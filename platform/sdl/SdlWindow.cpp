// The window, its renderer and the streaming texture of the display.
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/os/png.h"

namespace desktop {

namespace {

constexpr int kMaximumScale = 4;
// Room left for the window's title bar and frame, which SDL cannot tell before the window exists.
constexpr int kFrameAllowance = 48;

}  // namespace

int fittingScale(int usableWidth, int usableHeight)
{
    int across = usableWidth / kDisplayWidth;
    int down = (usableHeight - kFrameAllowance) / kDisplayHeight;
    return std::clamp(std::min(across, down), 1, kMaximumScale);
}

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(int scale, const std::string& iconPath, std::string* error)
{
    if (scale <= 0) {
        SDL_Rect usable{0, 0, kDisplayWidth, kDisplayHeight + kFrameAllowance};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        scale = fittingScale(usable.w, usable.h);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window_ = SDL_CreateWindow("Freecell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDisplayWidth * scale,
                               kDisplayHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kDisplayWidth, kDisplayHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ != nullptr) {
        SDL_RenderSetLogicalSize(renderer_, kDisplayWidth, kDisplayHeight);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kDisplayWidth,
                                     kDisplayHeight);
    }
    if (texture_ == nullptr) {
        *error = std::string("cannot draw into the window: ") + SDL_GetError();
        close();
        return false;
    }
    setIcon(iconPath);
    return true;
}

void SdlWindow::close()
{
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    shownValid_ = false;
}

void SdlWindow::setIcon(const std::string& path)
{
    std::vector<uint8_t> icon;
    int width = 0;
    int height = 0;
    if (path.empty() || !os::readPngRgba(path, &icon, &width, &height)) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);  // copies the pixels
    SDL_FreeSurface(surface);
}

void SdlWindow::present(const uint16_t* pixels)
{
    if (texture_ == nullptr) return;
    // The game presents every 30 ms whether or not anything changed; an unchanged frame costs nothing.
    size_t bytes = shown_.size() * sizeof(uint16_t);
    if (shownValid_ && std::memcmp(shown_.data(), pixels, bytes) == 0) return;
    std::memcpy(shown_.data(), pixels, bytes);
    shownValid_ = true;
    SDL_UpdateTexture(texture_, nullptr, pixels, kDisplayWidth * 2);
    redraw();
}

void SdlWindow::redraw()
{
    if (renderer_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

int SdlWindow::currentScale() const
{
    int width = kDisplayWidth;
    int height = kDisplayHeight;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &width, &height);
    return std::max(1, std::min(width / kDisplayWidth, height / kDisplayHeight));
}

void SdlWindow::setTitle(const std::string& title)
{
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::show()
{
    if (window_ == nullptr) return;
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
    SDL_ShowWindow(window_);
}

void SdlWindow::minimise()
{
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

void SdlWindow::raise()
{
    if (window_ == nullptr) return;
    show();
    SDL_RaiseWindow(window_);
}

}  // namespace desktop
