// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own modal message box, drawn over the screen, closed by a key or its time-out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/backend.h"

class Surface;
struct PhoneInput;

// Draws the box, shows it at once, plays the sound (kind 0: none) and waits for a key of the phone's
// or the time-out.
void showMessageBox(PhoneInput& input, Surface& surface, const char* text, const char* title, int32_t soundKind,
                    bool soundsOn, uint32_t timeoutMs);
// The silent form with a 3000 ms time-out.
void showNotice(PhoneInput& input, Surface& surface, const char* text, const char* title);

// Every box shown in the run, for the headless state.
using MessageRecord = os::GameMessageRecord;
inline const std::vector<MessageRecord>& messageLog() { return os::gameMessageLog(); }
