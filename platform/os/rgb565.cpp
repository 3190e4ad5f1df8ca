// The one widening of a 5-6-5 pixel, for every picture made of the display.
#include "platform/os/rgb565.h"

namespace os {

void widen565(uint16_t pixel, uint8_t* rgb)
{
    uint8_t r = (pixel >> 11) & 0x1F, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    rgb[0] = static_cast<uint8_t>((r << 3) | (r >> 2));
    rgb[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    rgb[2] = static_cast<uint8_t>((b << 3) | (b >> 2));
}

}  // namespace os
