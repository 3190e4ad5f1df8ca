// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of the board: the empty table before the first deal, the deal, play and the won board.
// Their drawing, their keys and what the pointer does on them: a tap on a cell or a column moves the
// cursor there and presses Action; a press on a card and its release over another place are a tap on
// each, the selected card following the pointer meanwhile; a double-click sends a card home as key 3
// does; the banner opens the menu.
#pragma once

#include "game/ScreenState.h"
#include "gfx/Point.h"
#include "platform/os/pointer.h"
#include "rules/GameState.h"

class Application;

// The card a press selected, carried while the button is held.
struct CarriedCard {
    bool active = false;
    bool shown = false;
    rules::Cursor from;
    Point pressedAt;
    Point grip;  // the pointer's place on the card
    os::DisplayOverlay picture;
};

// The board's own state: what the pointer carries. Its entries in the screen table are the empty
// table's, the deal's, play's and the won board's.
struct BoardScreen {
    CarriedCard carried;
};

// Lets go of the carried card: the window no longer shows it over the display.
void dropCarriedCard(Application& app);
