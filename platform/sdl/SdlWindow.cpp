// SPDX-License-Identifier: GPL-3.0-or-later
// The window, the way its picture is sent (the window's surface, or a renderer and a streaming
// texture), and the cursor.
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/os/png.h"

namespace desktop {

// Whole-number division rounds down, so unframed 1920 by 1080 around a 240 by 320 picture gives 8
// across and 3 down, and the answer is 3 if the limit allows. An area too small for scale 1 still
// gives 1. The inner max keeps clamp's upper bound from falling below its lower one when the limit
// is 0 or negative. The picture's sizes must not be zero.
int fittingScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight, int limit, bool framed)
{
    int across = usableWidth / pictureWidth;
    int down = (usableHeight - (framed ? kFrameAllowance : 0)) / pictureHeight;
    return std::clamp(std::min(across, down), 1, std::max(1, limit));
}

// The match is exact and case-sensitive: "Surface" or an empty word gives nothing, which leaves
// the choice to the caller.
std::optional<Output> parseOutput(const std::string& word)
{
    if (word == "surface") return Output::Surface;
    if (word == "renderer") return Output::Renderer;
    return std::nullopt;
}

SdlWindow::~SdlWindow() { close(); }

// Needs a closed window, since the handles are simply overwritten, and a non-null error. No
// picture is known yet: attach must come before the first show of a picture.
bool SdlWindow::open(int width, int height, int minimumWidth, int minimumHeight, const std::string& iconPath,
                     Output output, std::string* error)
{
    window_ = SDL_CreateWindow("Freecell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, minimumWidth, minimumHeight);
    bool ready = false;
    if (output == Output::Surface) {
        // Without this SDL would keep the surface in a renderer's texture, loading a graphics driver
        // (on a machine without a GPU, a software rasteriser with a thread per core) to show it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ready = SDL_GetWindowSurface(window_) != nullptr;
    }
    // Reached both when the renderer was asked for and when the surface failed. Closing on failure
    // leaves isOpen() false, with no half-made window behind.
    if (!ready && !openRenderer(error)) {
        close();
        return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    setIcon(iconPath);
    return true;
}

bool SdlWindow::openRenderer(std::string* error)
{
    // A texture takes its scaling quality from this hint when it is created, so it is set before
    // attach makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return renderer_ != nullptr;
}

// Goes from the inside out: the texture belongs to the renderer, and the renderer draws into the
// window. The surface is SDL's own and must not be freed here. Clearing the pointers makes a
// second call harmless, as when the destructor follows an explicit close.
void SdlWindow::close()
{
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);  // and its surface
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    if (hand_ != nullptr) SDL_FreeCursor(hand_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    arrow_ = nullptr;
    hand_ = nullptr;
    pictureWidth_ = 0;
    pictureHeight_ = 0;
}

void SdlWindow::setIcon(const std::string& path)
{
    std::vector<uint8_t> icon;
    int width = 0;
    int height = 0;
    if (path.empty() || !os::readPngRgba(path, &icon, &width, &height)) return;
    // The surface borrows the vector's pixels instead of copying them, so it has to be freed
    // before the vector goes out of scope. Rows are width * 4 bytes, one byte per channel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);  // copies the pixels
    SDL_FreeSurface(surface);
}

void SdlWindow::outputSize(int* width, int* height) const
{
    *width = pictureWidth_;
    *height = pictureHeight_;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, width, height);
    else if (window_ != nullptr) SDL_GetWindowSize(window_, width, height);
}

SDL_Rect SdlWindow::pictureRect() const
{
    int width = 0, height = 0;
    outputSize(&width, &height);
    // An 800 by 600 output puts a 600 by 400 picture at 100, 100. In an output smaller than the
    // picture the offsets turn negative, and both sides are cropped alike.
    return SDL_Rect{(width - pictureWidth_) / 2, (height - pictureHeight_) / 2, pictureWidth_, pictureHeight_};
}

// The point may lie outside the picture, negative or past its far edge, when the mouse is over the
// black. With a window 400 wide, an output of 800 and a picture of 600, x = 100 becomes 200 and,
// less the left margin of 100, picture column 100.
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

void SdlWindow::attach(window::WindowPicture& picture)
{
    if (window_ == nullptr) return;
    // Compared before the sizes are overwritten, because a texture's size is fixed: it can be kept
    // only for a picture of the same size.
    const bool sameSize = picture.width() == pictureWidth_ && picture.height() == pictureHeight_;
    pictureWidth_ = picture.width();
    pictureHeight_ = picture.height();
    wholeDue_ = true;
    // Forgotten before anything can return early, so that no pointer to a surface SDL has since
    // replaced is left in use.
    surface_ = nullptr;
    if (renderer_ != nullptr) {
        if (texture_ != nullptr && !sameSize) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        if (texture_ == nullptr) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         pictureWidth_, pictureHeight_);
        }
        // No window memory is handed over here: sendToRenderer copies out of picture.pixels() into
        // the texture.
        picture.paintInto(nullptr, 0);
        return;
    }
    // A resized window's surface is new (the old one is freed here), its pixels unset: black first,
    // where the picture does not reach.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        picture.paintInto(nullptr, 0);
        return;
    }
    surface_ = surface;
    // The window system's usual formats are the picture's own, but for the unused top byte: then the
    // surface itself is the picture, and nothing is copied.
    const Uint32 format = surface->format->format;
    const bool sameLayout = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    const SDL_Rect at{(surface->w - pictureWidth_) / 2, (surface->h - pictureHeight_) / 2, pictureWidth_, pictureHeight_};
    surfaceOrigin_ = SDL_Point{at.x, at.y};
    // The picture's whole area has to lie in the surface, or painting straight into it would write
    // outside its memory.
    const bool inside = surface->w >= pictureWidth_ && surface->h >= pictureHeight_;
    // A surface that must be locked has valid pixels only between lock and unlock, while the
    // picture paints outside any lock.
    paintsSurface_ = sameLayout && inside && !SDL_MUSTLOCK(surface);
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    if (paintsSurface_) {
        // Black around the picture, which covers the rest.
        const SDL_Rect around[] = {{0, 0, surface->w, at.y},
                                   {0, at.y + at.h, surface->w, surface->h - at.y - at.h},
                                   {0, at.y, at.x, at.h},
                                   {at.x + at.w, at.y, surface->w - at.x - at.w, at.h}};
        // For a 600 by 400 picture in an 800 by 600 surface the strips are 800 by 100 above and
        // below, and 100 by 400 left and right. A picture that fills the surface leaves them
        // empty.
        for (const SDL_Rect& r : around) {
            if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
        }
    } else {
        SDL_FillRect(surface, nullptr, black);
    }
    if (paintsSurface_) {
        // The pitch counts bytes and may exceed the row's pixels, so the address is worked out in
        // bytes and the stride then passed in pixels. With a pitch of 3200 and the corner at 100,
        // 100, the first pixel is 320400 bytes in and the stride is 800.
        auto* first = static_cast<uint8_t*>(surface->pixels) + size_t(at.y) * surface->pitch + size_t(at.x) * 4;
        picture.paintInto(reinterpret_cast<uint32_t*>(first), size_t(surface->pitch) / 4);
    } else {
        picture.paintInto(nullptr, 0);
    }
}

void SdlWindow::show(const window::WindowPicture& picture, const std::vector<window::Rect>& parts)
{
    if (window_ == nullptr) return;
    if (wholeDue_) wholePicture_.assign(1, window::Rect{0, 0, pictureWidth_, pictureHeight_});
    const std::vector<window::Rect>& sent = wholeDue_ ? wholePicture_ : parts;
    if (renderer_ != nullptr) {
        sendToRenderer(picture, sent);
    } else if (surface_ != nullptr) {
        sendToSurface(picture, sent);
    }
    // Cleared only after sending, because sendToSurface still reads it to decide whether to update
    // the whole window.
    wholeDue_ = false;
}

void SdlWindow::sendToSurface(const window::WindowPicture& picture, const std::vector<window::Rect>& parts)
{
    const SDL_Point at = surfaceOrigin_;
    const SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    sentRects_.clear();
    if (!paintsSurface_ && SDL_LockSurface(surface_) != 0) return;
    for (const window::Rect& part : parts) {
        const SDL_Rect wanted{at.x + part.x, at.y + part.y, part.width, part.height};
        SDL_Rect r;
        // Clipping matters when the surface is smaller than the picture. With the corner at -50, a
        // part at x = 0 and 100 wide is cut to surface columns 0 to 49, and the copy below starts
        // from picture column 50.
        if (!SDL_IntersectRect(&wanted, &bounds, &r)) continue;
        sentRects_.push_back(r);
        if (paintsSurface_) continue;  // already there
        const uint32_t* from = picture.pixels() + size_t(r.y - at.y) * picture.pitch() + (r.x - at.x);
        auto* to = static_cast<uint8_t*>(surface_->pixels) + size_t(r.y) * surface_->pitch +
                   size_t(r.x) * surface_->format->BytesPerPixel;
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, static_cast<int>(picture.pitch() * 4),
                          surface_->format->format, to, surface_->pitch);
    }
    if (!paintsSurface_) SDL_UnlockSurface(surface_);
    if (wholeDue_) {
        SDL_UpdateWindowSurface(window_);  // the black around the picture too
    } else if (!sentRects_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, sentRects_.data(), static_cast<int>(sentRects_.size()));
    }
}

// Parts are not clipped here, so they must lie within the picture. The texture keeps what earlier
// calls sent, so changed parts are enough.
void SdlWindow::sendToRenderer(const window::WindowPicture& picture, const std::vector<window::Rect>& parts)
{
    if (texture_ == nullptr) return;
    for (const window::Rect& part : parts) {
        if (part.empty()) continue;
        const SDL_Rect rect{part.x, part.y, part.width, part.height};
        SDL_UpdateTexture(texture_, &rect, picture.pixels() + size_t(part.y) * picture.pitch() + part.x,
                          static_cast<int>(picture.pitch() * 4));
    }
    present();
}

// Draws the whole frame each time, since a renderer's back buffer cannot be relied on after it was
// presented. The clear also makes the black margins.
void SdlWindow::present()
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        const SDL_Rect at = pictureRect();
        SDL_RenderCopy(renderer_, texture_, nullptr, &at);
    }
    SDL_RenderPresent(renderer_);
}

void SdlWindow::reshow()
{
    if (renderer_ != nullptr) present();
    else if (surface_ != nullptr) SDL_UpdateWindowSurface(window_);
}

void SdlWindow::setTitle(const std::string& title)
{
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::show()
{
    if (window_ == nullptr) return;
    // Showing a window does not bring it back from being minimised, so it is restored first.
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
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The desktop kind of full screen keeps the display's mode and changes only the window's size,
    // after which the picture has to be attached again.
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::setHandCursor(bool hand)
{
    // Repeated calls with the same state cost nothing, so this can follow every mouse movement. If
    // either cursor could not be created, the pointer is left as it is.
    if (hand == handShown_ || arrow_ == nullptr || hand_ == nullptr) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

}  // namespace desktop
