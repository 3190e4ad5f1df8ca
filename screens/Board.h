// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of the board: the empty table before the first deal, the deal, play and the won board.
// Their drawing, their keys and what the pointer does on them: a tap on a cell or a column moves the
// cursor there and presses Action; a press on a card lifts it with the cards lying over it, which
// follow the pointer while the place that would take them is marked; let go there, they are moved as
// the keys move them, and let go anywhere else, they glide back and nothing stays selected. A
// double-click sends a card home as key 3 does; the banner opens the menu.
#pragma once

#include <cstdint>

#include "gfx/Point.h"
#include "platform/os/clock.h"
#include "platform/os/pointer.h"
#include "rules/GameState.h"

class Application;

// The cards a press lifted, carried while the button is held.
struct CarriedCards {
    bool active = false;   // a press selected a card: the stroke may carry it
    bool lifted = false;   // the cards may move at all, and follow the pointer
    bool shown = false;    // the pointer has gone far enough for them to follow it
    rules::Cursor from;    // the place pressed, which the selection holds
    rules::Place source{rules::PlaceKind::Column, 0};
    int32_t depth = 0;
    int32_t count = 1;
    rules::Cursor cursorBefore;  // where the cursor was before the press
    rules::Table table;          // the cards when lifted
    Point pressedAt;
    Point grip;    // the pointer's place on the cards
    Point origin;  // where the first carried card lies on the board
    os::DisplayOverlay picture;
    bool marked = false;  // the place that would take them is marked
};

// Cards refused gliding back to their place over the board, which shows them still lifted off.
struct GlideBack {
    bool active = false;
    Point from;
    Point to;
    os::DWORD start = 0;
    os::DisplayOverlay picture;
    rules::Table table;
};

// The board's own state: what the pointer carries, and what glides back. Its entries in the screen
// table are the empty table's, the deal's, play's and the won board's.
struct BoardScreen {
    CarriedCards carried;
    GlideBack glideBack;
};

// Lets go of the carried cards: the window no longer shows them over the display (but for cards on
// their way back).
void dropCarriedCard(Application& app);
// Each frame: refused cards on their way back to their place.
void glideCarriedCardsBack(Application& app);
