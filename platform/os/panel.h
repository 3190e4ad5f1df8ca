// SPDX-License-Identifier: GPL-3.0-or-later
// Beyond the phone: the side panel the window shows beside the display (the solver's panel). The
// game hands its picture over, in 5-6-5 pixels at scale 1; clicks on it and the desktop keys of its
// buttons come back to the game's window as messages of their own.
#pragma once

#include <vector>

#include "platform/os/types.h"

namespace os {

constexpr int PANEL_WIDTH = 148;
constexpr int PANEL_HEIGHT = 220;

struct PanelPicture {
    std::vector<WORD> pixels;  // PANEL_WIDTH a row, PANEL_HEIGHT rows
};

// A click on the panel: lParam holds the panel point at scale 1 (MAKELPARAM).
constexpr UINT WM_PANEL_CLICK = 0x8001;
// A desktop key meant for the panel: wParam holds its character.
constexpr UINT WM_PANEL_KEY = 0x8002;

// A picture of the wrong size is ignored.
void SetPanelPicture(const PanelPicture& picture);
// Whether the window shows the panel now.
bool PanelShown();

}  // namespace os
