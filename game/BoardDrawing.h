// SPDX-License-Identifier: GPL-3.0-or-later
// The board of the game drawn as the layout puts it: the table, the cells and columns with the cursor
// and the selection, the deal one card a frame, and the glides at the game's speed.
#pragma once

#include <cstdint>

#include "gfx/Point.h"

class Card;
class GameController;
class Surface;

// The table: its colour, the banner and ornament, and the game number.
void drawTable(GameController& game, Surface& surface);
// The free cells and home cells with the cursor and a selected free cell.
void drawCells(GameController& game, Surface& surface);
// The columns with the cursor and a selected column.
void drawColumns(GameController& game, Surface& surface);
// The table, the cells and the columns.
void drawBoard(GameController& game, Surface& surface);
// One frame of the deal animation (begun anew when asked): the cards dealt so far at rest and the next
// one flying from the deck. After the last card the game is Playing. Answers the cards dealt.
int32_t drawDeal(GameController& game, Surface& surface, bool restart);

// Glides the card from one position to the other in the given number of steps (steps + 1 positions),
// at least 16 ms a step, pumping messages after each. Blocks until done; the card is left drawn at the
// destination. Does nothing for a null card or when animation is off.
void animateCard(GameController& game, Surface& surface, Card* card, Point from, Point to, int32_t steps);
// Waits until at least 16 ms have passed since the board's markTime.
void waitForFrame(GameController& game);
