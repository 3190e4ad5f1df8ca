// SPDX-License-Identifier: GPL-3.0-or-later
// The Options screen: sounds, animation speed, card theme with its preview, and automatic play. A tap
// on an entry's label chooses it, on its value changes it as Left (the left half) or Right would.
#pragma once

#include <cstdint>

class Application;

struct OptionsScreen {
    int32_t cursor = 0;  // the entry Left and Right change
};

void openOptions(Application& app);
