// SPDX-License-Identifier: GPL-3.0-or-later
// The browser backend of the emulated phone: the page's clock, keys, pointer, canvas, sound, dialogs
// and focus.
#pragma once

#include <memory>

#include "platform/os/backend.h"
#include "platform/window/SkinArt.h"

namespace web {

// Where the page keeps the device folder (in the browser's storage, mounted before the program
// starts) and the data files it installs from (loaded with the page).
constexpr const char* kDeviceFolder = "/device";
constexpr const char* kDataFolder = "/data";

// The canvas shows the window picture: the drawn phone with this art, or the bare display without it.
std::unique_ptr<os::Backend> makeBrowserBackend(std::shared_ptr<const window::SkinArt> art);

}  // namespace web
