// SPDX-License-Identifier: GPL-3.0-or-later
// The game display library of the phone: the display memory, its layout, its 5-6-5 pixels in 8-bit
// colour, and the default keys.
#pragma once

#include "platform/os/types.h"

namespace os {

constexpr DWORD GX_FULLSCREEN = 0x01;
constexpr int GX_NORMALKEYS = 0x02;
constexpr int GX_LANDSCAPEKEYS = 0x03;
constexpr DWORD kfDirect565 = 0x80;

struct GXDisplayProperties {
    DWORD cxWidth = 0;
    DWORD cyHeight = 0;
    long cbxPitch = 0;  // bytes between horizontally neighbouring pixels
    long cbyPitch = 0;  // bytes between vertically neighbouring pixels
    long cBPP = 0;
    DWORD ffFormat = 0;
};

// The display every backend offers: pixels of 5-6-5, one after another, row after row.
inline GXDisplayProperties plainDisplayProperties(DWORD width, DWORD height)
{
    GXDisplayProperties properties;
    properties.cxWidth = width;
    properties.cyHeight = height;
    properties.cbxPitch = 2;
    properties.cbyPitch = static_cast<long>(width) * 2;
    properties.cBPP = 16;
    properties.ffFormat = kfDirect565;
    return properties;
}

struct GXKeyList {
    short vkUp = 0;
    short vkDown = 0;
    short vkLeft = 0;
    short vkRight = 0;
    short vkA = 0;
    short vkB = 0;
    short vkC = 0;
    short vkStart = 0;
};

int GXOpenDisplay(HWND window, DWORD flags);
int GXCloseDisplay();
// Answers the address of the display's first pixel, valid until GXEndDraw.
void* GXBeginDraw();
// Ends drawing; the display shows what was written.
int GXEndDraw();
GXDisplayProperties GXGetDisplayProperties();
int GXSuspend();
int GXResume();
int GXOpenInput();
int GXCloseInput();
GXKeyList GXGetDefaultKeys(int options);

// What a 5-6-5 pixel of the display shows in 8-bit RGB: each channel widened by repeating its high
// bits, so that black stays 0 and full intensity reaches 255.
constexpr void widen565(uint16_t pixel, uint8_t* rgb)
{
    const unsigned red = (pixel >> 11) & 0x1Fu, green = (pixel >> 5) & 0x3Fu, blue = pixel & 0x1Fu;
    rgb[0] = static_cast<uint8_t>((red << 3) | (red >> 2));
    rgb[1] = static_cast<uint8_t>((green << 2) | (green >> 4));
    rgb[2] = static_cast<uint8_t>((blue << 3) | (blue >> 2));
}

// Loading a system library: the game only checks that the display library can be had.
HANDLE LoadLibraryW(const WCHAR* name);
BOOL FreeLibrary(HANDLE library);

}  // namespace os
