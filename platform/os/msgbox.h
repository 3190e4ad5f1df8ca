// SPDX-License-Identifier: GPL-3.0-or-later
// The system message box: a real dialog on the desktop, logged and answered at once headless.
#pragma once

#include "platform/os/types.h"

namespace os {

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr int IDOK = 1;

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

}  // namespace os
