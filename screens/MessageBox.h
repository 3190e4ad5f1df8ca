// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own modal message box, drawn over the screen, closed by a key or its time-out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Surface;

// Draws the box, shows it at once, plays the sound (kind 0: none) and waits for a key or the time-out.
void showMessageBox(Surface& surface, const char* text, const char* title, int32_t soundKind, bool soundsOn,
                    uint32_t timeoutMs);
// The silent form with a 3000 ms time-out.
void showNotice(Surface& surface, const char* text, const char* title);

// Every box shown, for the headless state.
struct MessageRecord {
    uint32_t time;
    std::string title;
    std::string text;
};
const std::vector<MessageRecord>& messageLog();
