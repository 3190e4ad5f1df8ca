// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's picture, handed to the installed backend.
#include "platform/os/panel.h"

#include "platform/os/backend.h"

namespace os {

void SetPanelPicture(const PanelPicture& picture)
{
    const PanelSize size = panelSize(picture.form);
    if (picture.pixels.size() != size_t(size.width) * size.height) return;
    if (hasBackend()) backend().panelChanged(picture);
}

bool PanelShown() { return hasBackend() && backend().panelShown(); }

PanelForm PanelFormShown() { return hasBackend() ? backend().panelForm() : PanelForm::Beside; }

}  // namespace os
