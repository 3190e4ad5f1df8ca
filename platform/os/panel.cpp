// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's picture, handed to the installed backend.
#include "platform/os/panel.h"

#include "platform/os/backend.h"

namespace os {

void SetPanelPicture(const PanelPicture& picture)
{
    if (picture.pixels.size() != size_t(PANEL_WIDTH) * PANEL_HEIGHT) return;
    if (hasBackend()) backend().panelChanged(picture);
}

bool PanelShown() { return hasBackend() && backend().panelShown(); }

}  // namespace os
