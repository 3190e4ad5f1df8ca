// SPDX-License-Identifier: GPL-3.0-or-later
// Basic types of the emulated phone services: our own names and values, shaped after what the game expects.
#pragma once

#include <cstdint>

namespace os {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using BOOL = int;
using WCHAR = wchar_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct WindowTag;
using HWND = WindowTag*;
using HANDLE = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

inline WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }

}  // namespace os
