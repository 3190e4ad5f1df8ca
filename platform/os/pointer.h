// SPDX-License-Identifier: GPL-3.0-or-later
// Beyond the phone: the pointer's look over the game's window, and the pictures the window draws
// over the display (the cards the pointer carries, a hint) without their being in its memory.
#pragma once

#include <vector>

#include "platform/os/types.h"

namespace os {

using HCURSOR = HANDLE;

// The standard cursors LoadCursorW knows.
constexpr uintptr_t IDC_ARROW = 32512;
constexpr uintptr_t IDC_HAND = 32649;

// Only the standard cursors exist: the instance must be null. Answers null for an unknown one.
HCURSOR LoadCursorW(HANDLE instance, uintptr_t cursorName);
// Sets the cursor shown while the pointer is over the display; answers the one before.
HCURSOR SetCursor(HCURSOR cursor);

// A picture at a display point, in 5-6-5 pixels; only the pixels marked opaque are drawn. It may
// reach past the display's edges, where it is cut.
struct DisplayOverlay {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<WORD> pixels;  // width a row, row after row
    std::vector<BYTE> opaque;  // one a pixel: nonzero where the picture is drawn
};

// The overlays lie over the display in this order, each set or cleared by itself: the place that
// carried cards left (as it looks without them), a hint, the mark of a place that would take the
// carried cards, and the carried cards over all.
enum OverlayLayer : int {
    OVERLAY_LIFTED_PLACE = 0,
    OVERLAY_HINT = 1,
    OVERLAY_DROP_TARGET = 2,
    OVERLAY_CARRIED_CARD = 3,
    OVERLAY_LAYER_COUNT = 4
};

void SetDisplayOverlay(int layer, const DisplayOverlay& overlay);
void ClearDisplayOverlay(int layer);

}  // namespace os
