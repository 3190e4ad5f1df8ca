// What the page's canvas shows, made from the display memory only when the display changed. The one
// place that decides the picture: the bare display now, the window picture around it later.
#pragma once

#include <cstdint>
#include <vector>

namespace web {

constexpr int kDisplayWidth = 176;
constexpr int kDisplayHeight = 220;

class PagePicture {
public:
    PagePicture();

    // Takes the display's 5-6-5 pixels (row after row); answers whether the picture changed, so that
    // an idle game costs the page no drawing.
    bool update(const uint16_t* display);

    int width() const { return kDisplayWidth; }
    int height() const { return kDisplayHeight; }
    // width x height opaque RGBA pixels, as a canvas takes them.
    const uint8_t* rgba() const { return pixels.data(); }

private:
    std::vector<uint16_t> shown;
    std::vector<uint8_t> pixels;
    bool drawn = false;
};

}  // namespace web
