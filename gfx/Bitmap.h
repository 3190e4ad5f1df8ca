// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP reader: 24-bit uncompressed bottom-up files of a known size, converted to 5-6-5 pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/Surface.h"

// Reads the named file (a name without a folder) from "\Windows", else from the install folder when
// it is known, into rows of `stride` pixels; at most `rows` rows and `stride` pixels per row are
// written. False, with the destination untouched, when the file is missing or is not a 24-bit
// uncompressed bottom-up BMP of exactly width x height pixels.
bool loadBitmap(const wchar_t* fileName, int32_t width, int32_t height, Pixel* destination, int32_t stride,
                int32_t rows);

// The same checks and conversion on the bytes of a whole file held in memory.
bool decodeBitmap(const uint8_t* bytes, size_t size, int32_t width, int32_t height, Pixel* destination,
                  int32_t stride, int32_t rows);
