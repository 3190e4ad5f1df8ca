// SPDX-License-Identifier: GPL-3.0-or-later
// Beyond the phone: the side panel the window shows beside the display (the solver's panel). The
// game hands its picture over, in 5-6-5 pixels at scale 1, in the form the window shows it in; clicks
// on it and the desktop keys of its buttons come back to the game's window as messages of their own.
#pragma once

#include <vector>

#include "platform/os/types.h"

namespace os {

// The panel's forms: beside the display with room for its words, folded into a narrow strip beside
// it, or into a bar under it.
enum class PanelForm { Beside, Strip, Under };

constexpr int PANEL_WIDTH = 148;
constexpr int PANEL_HEIGHT = 220;
constexpr int PANEL_STRIP_WIDTH = 60;
constexpr int PANEL_BAR_WIDTH = 176;
constexpr int PANEL_BAR_HEIGHT = 60;

struct PanelSize {
    int width;
    int height;
};
constexpr PanelSize panelSize(PanelForm form)
{
    return form == PanelForm::Strip   ? PanelSize{PANEL_STRIP_WIDTH, PANEL_HEIGHT}
           : form == PanelForm::Under ? PanelSize{PANEL_BAR_WIDTH, PANEL_BAR_HEIGHT}
                                      : PanelSize{PANEL_WIDTH, PANEL_HEIGHT};
}

struct PanelPicture {
    PanelForm form = PanelForm::Beside;
    std::vector<WORD> pixels;  // the form's width a row, its height rows
};

// A click on the panel: lParam holds the panel point at scale 1 (MAKELPARAM).
constexpr UINT WM_PANEL_CLICK = 0x8001;
// A desktop key meant for the panel: wParam holds its character.
constexpr UINT WM_PANEL_KEY = 0x8002;

// A picture of the wrong size for its form is ignored.
void SetPanelPicture(const PanelPicture& picture);
// Whether the window shows the panel now, and in which form.
bool PanelShown();
PanelForm PanelFormShown();

}  // namespace os
