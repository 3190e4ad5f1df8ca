// The window, its renderer, the streaming texture of the window picture, and the cursor.
#include "platform/sdl/SdlWindow.h"

#include <algorithm>

#include "platform/os/png.h"

namespace desktop {

// The picture's sizes are divisors and must not be zero. For a framed 240 by 320 picture in 1920
// by 1080 with limit 4, across is 8 and down is (1080 - 48) / 320 = 3, so the scale is 3.
int fittingScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight, int limit, bool framed)
{
    int across = usableWidth / pictureWidth;
    int down = (usableHeight - (framed ? kFrameAllowance : 0)) / pictureHeight;
    // std::clamp needs its bounds in order, so a limit below 1 is lifted to 1. An area too small
    // for the picture still gives scale 1.
    return std::clamp(std::min(across, down), 1, std::max(1, limit));
}

SdlWindow::~SdlWindow() { close(); }

// Expects no window to be open, since the handles are overwritten without being released, and a
// non-null error to write the reason to.
bool SdlWindow::open(int width, int height, int minimumWidth, int minimumHeight, const std::string& iconPath,
                     std::string* error)
{
    window_ = SDL_CreateWindow("Freecell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, minimumWidth, minimumHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // When SDL finds no renderer by its own choice, software drawing is tried before giving up.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        *error = std::string("cannot draw into the window: ") + SDL_GetError();
        // Comes after SDL_GetError, whose text the clean-up calls might replace, and leaves
        // isOpen() false.
        close();
        return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // Neither the cursors nor the icon can make opening fail; setHandCursor does nothing when a
    // cursor is missing.
    setIcon(iconPath);
    return true;
}

void SdlWindow::close()
{
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order. Destroying the renderer first would free the texture too and leave its pointer
    // dangling.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    if (hand_ != nullptr) SDL_FreeCursor(hand_);
    // Cleared handles make a second call harmless, such as the destructor's after an explicit
    // close.
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    arrow_ = nullptr;
    hand_ = nullptr;
    textureWidth_ = 0;
    textureHeight_ = 0;
}

void SdlWindow::setIcon(const std::string& path)
{
    std::vector<uint8_t> icon;
    int width = 0;
    int height = 0;
    if (path.empty() || !os::readPngRgba(path, &icon, &width, &height)) return;
    // The surface borrows the pixels of icon, which must therefore outlive it. RGBA32 means bytes
    // in the order R, G, B, A on either endianness.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);  // copies the pixels
    SDL_FreeSurface(surface);
}

// Without a renderer the answer is the texture's size, which puts the picture at 0, 0.
void SdlWindow::outputSize(int* width, int* height) const
{
    *width = textureWidth_;
    *height = textureHeight_;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, width, height);
}

SDL_Rect SdlWindow::pictureRect() const
{
    int width = 0, height = 0;
    outputSize(&width, &height);
    // A 480 by 640 picture in an output of 1000 by 700 lands at 260, 30. In a smaller output the
    // offsets turn negative and the picture is cropped on both sides.
    return SDL_Rect{(width - textureWidth_) / 2, (height - textureHeight_) / 2, textureWidth_, textureHeight_};
}

// Scales to output pixels first, then subtracts the picture's corner. With a window of 800 by 600,
// an output of 1600 by 1200 and a 480 by 640 picture at 560, 280, the point 400, 300 becomes 800 -
// 560 = 240 and 600 - 280 = 320. Points on the black margin give results outside the picture,
// which the caller must expect.
void SdlWindow::toPicture(int x, int y, int* pictureX, int* pictureY) const
{
    // Event coordinates are the window's; on a display with its own scaling the output has more pixels.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    outputSize(&outputWidth, &outputHeight);
    const SDL_Rect at = pictureRect();
    *pictureX = (windowWidth > 0 ? x * outputWidth / windowWidth : x) - at.x;
    *pictureY = (windowHeight > 0 ? y * outputHeight / windowHeight : y) - at.y;
}

void SdlWindow::show(const window::WindowPicture& picture, const window::Rect& changed)
{
    if (renderer_ == nullptr) return;
    window::Rect area = changed;
    // A new texture holds nothing yet, so the whole picture is copied, whatever the caller says
    // has changed.
    if (texture_ == nullptr || textureWidth_ != picture.width() || textureHeight_ != picture.height()) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.width(),
                                     picture.height());
        textureWidth_ = picture.width();
        textureHeight_ = picture.height();
        area = window::Rect{0, 0, picture.width(), picture.height()};
    }
    if (texture_ == nullptr || area.empty()) return;
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // The source starts at the area's first pixel but steps by whole picture rows: with a width of
    // 240, an area at 10, 2 starts at pixel 2 * 240 + 10 = 490. The area must lie inside the
    // picture.
    SDL_UpdateTexture(texture_, &rect, picture.pixels() + size_t(area.y) * picture.width() + area.x,
                      picture.width() * 4);
    redraw();
}

void SdlWindow::redraw()
{
    if (renderer_ == nullptr) return;
    // The whole frame is painted anew, since SDL does not keep the back buffer's contents after a
    // present; the clear also makes the black margin.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        const SDL_Rect at = pictureRect();
        SDL_RenderCopy(renderer_, texture_, nullptr, &at);
    }
    SDL_RenderPresent(renderer_);
}

void SdlWindow::setTitle(const std::string& title)
{
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::show()
{
    if (window_ == nullptr) return;
    // Showing alone does not bring back a minimised window, so it is restored first.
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

void SdlWindow::toggleFullScreen()
{
    if (window_ == nullptr) return;
    // This flag includes the bit of plain full screen, so either mode counts as full and is left.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::setHandCursor(bool hand)
{
    // The flag changes together with the cursor, so repeated calls with the same value cost
    // nothing.
    if (hand == handShown_ || arrow_ == nullptr || hand_ == nullptr) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

}  // namespace desktop
