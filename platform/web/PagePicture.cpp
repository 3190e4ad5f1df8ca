// The page's picture of the display: each 5-6-5 pixel widened to opaque RGBA.
#include "platform/web/PagePicture.h"

#include <algorithm>

#include "platform/os/display.h"

namespace web {

PagePicture::PagePicture()
    : shown(size_t(kDisplayWidth) * kDisplayHeight, 0), pixels(size_t(kDisplayWidth) * kDisplayHeight * 4, 0)
{
}

bool PagePicture::update(const uint16_t* display)
{
    const size_t count = shown.size();
    if (drawn && std::equal(display, display + count, shown.begin())) return false;
    drawn = true;
    std::copy(display, display + count, shown.begin());
    for (size_t i = 0; i < count; ++i) {
        os::widen565(display[i], &pixels[i * 4]);
        pixels[i * 4 + 3] = 0xFF;
    }
    return true;
}

}  // namespace web
