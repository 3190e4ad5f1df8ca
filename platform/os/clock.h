// SPDX-License-Identifier: GPL-3.0-or-later
// The millisecond clock: real on the desktop, virtual headless (time moves only while waiting).
#pragma once

#include "platform/os/types.h"

namespace os {

// Milliseconds since the system started.
DWORD GetTickCount();

// Lets the thread sleep; 0 yields the rest of the time slice.
void Sleep(DWORD milliseconds);

}  // namespace os
