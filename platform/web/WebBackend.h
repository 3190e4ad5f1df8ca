// The browser backend of the emulated phone: the page's clock, keys, canvas, sound, dialogs and focus.
#pragma once

#include <memory>

#include "platform/os/backend.h"

namespace web {

// Where the page keeps the device folder (in the browser's storage, mounted before the program
// starts) and the data files it installs from (loaded with the page).
constexpr const char* kDeviceFolder = "/device";
constexpr const char* kDataFolder = "/data";

std::unique_ptr<os::Backend> makeBrowserBackend();

}  // namespace web
