// SPDX-License-Identifier: GPL-3.0-or-later
// The phone's shell: full-screen mode and the task bar.
#pragma once

#include "platform/os/types.h"

namespace os {

constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

BOOL SHFullScreen(HWND window, DWORD state);

// Whether the phone's task bar is showing (kept by the emulated shell).
bool TaskbarVisible();

}  // namespace os
