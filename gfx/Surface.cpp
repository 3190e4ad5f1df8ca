// SPDX-License-Identifier: GPL-3.0-or-later
// Surfaces and the back buffer.
#include "gfx/Surface.h"

// Sets up pixel storage for drawing: a surface either allocates its own pixels, counting a
// negative side as zero, or borrows the caller's, and only the first kind frees them.
Pixel* backBuffer = nullptr;

Surface::Surface(int32_t width, int32_t height)
    : pixels(new Pixel[static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0)]),
      width(width),
      height(height),
      ownsPixels(true)
{
}

Surface::Surface(Pixel* pixels, int32_t width, int32_t height)
    : pixels(pixels), width(width), height(height), ownsPixels(false)
{
}

Surface::~Surface()
{
    if (ownsPixels) delete[] pixels;
}
