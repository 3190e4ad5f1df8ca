// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor and the display overlays, handed to the installed backend.
#include "platform/os/pointer.h"

#include "platform/os/backend.h"

namespace os {

namespace {

// Keeps the pointer's current look and passes changes of it, and of the overlay pictures, to the
// backend when one is installed. The cursor is remembered here even without a backend, while
// overlays are not kept. The handles are only compared, never followed.
HCURSOR const kArrow = reinterpret_cast<HCURSOR>(IDC_ARROW);
HCURSOR const kHand = reinterpret_cast<HCURSOR>(IDC_HAND);
HCURSOR current = kArrow;

bool validLayer(int layer) { return layer >= 0 && layer < OVERLAY_LAYER_COUNT; }

}  // namespace

HCURSOR LoadCursorW(HANDLE instance, uintptr_t cursorName)
{
    if (instance != nullptr) return nullptr;
    if (cursorName == IDC_ARROW) return kArrow;
    if (cursorName == IDC_HAND) return kHand;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR before = current;
    // Null or an unknown handle becomes the arrow, so current is one of the two known cursors.
    current = cursor == kHand ? kHand : kArrow;
    if (current != before && hasBackend()) backend().cursorChanged(current == kHand);
    return before;
}

void SetDisplayOverlay(int layer, const DisplayOverlay& overlay)
{
    const size_t pixels = overlay.width > 0 && overlay.height > 0 ? size_t(overlay.width) * size_t(overlay.height) : 0;
    // A picture whose arrays do not match its size clears its layer; a layer out of range changes
    // nothing, as ClearDisplayOverlay checks it again.
    if (!validLayer(layer) || pixels == 0 || overlay.pixels.size() != pixels || overlay.opaque.size() != pixels) {
        ClearDisplayOverlay(layer);
        return;
    }
    if (hasBackend()) backend().overlayChanged(layer, &overlay);
}

void ClearDisplayOverlay(int layer)
{
    if (validLayer(layer) && hasBackend()) backend().overlayChanged(layer, nullptr);
}

}  // namespace os
