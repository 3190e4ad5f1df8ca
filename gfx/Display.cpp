// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the back buffer into the display memory, whatever the display's pitches.
#include "gfx/Display.h"

#include <cstring>

#include "gfx/Surface.h"
#include "platform/os/display.h"
#include "platform/os/messages.h"

namespace {

os::GXDisplayProperties display;

// Copies row by row or pixel by pixel when the display's layout is not the back buffer's.
void copyToDisplay(uint8_t* first)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(backBuffer);
    const size_t rowBytes = SCREEN_WIDTH * sizeof(Pixel);
    if (display.cbxPitch == 2) {
        if (display.cbyPitch == static_cast<long>(rowBytes)) {
            std::memcpy(first, source, rowBytes * SCREEN_HEIGHT);
            return;
        }
        // The phone's wide displays have 512-byte rows; any other row distance is honoured as given.
        for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
            std::memcpy(first + static_cast<ptrdiff_t>(y) * display.cbyPitch, source + y * rowBytes, rowBytes);
        }
        return;
    }
    const ptrdiff_t xPitch = display.cbxPitch & ~1L;
    const ptrdiff_t yPitch = display.cbyPitch & ~1L;
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        uint8_t* target = first + y * yPitch;
        for (int32_t x = 0; x < SCREEN_WIDTH; ++x, target += xPitch) {
            std::memcpy(target, &backBuffer[y * SCREEN_WIDTH + x], sizeof(Pixel));
        }
    }
}

}  // namespace

void readDisplayProperties() { display = os::GXGetDisplayProperties(); }

void presentFrame()
{
    if (display.cBPP != 16 || backBuffer == nullptr) return;
    auto* first = static_cast<uint8_t*>(os::GXBeginDraw());
    if (first != nullptr) copyToDisplay(first);
    os::GXEndDraw();
}

void showDrawnFrame()
{
    if (os::RestsWhenStill()) presentFrame();
}
