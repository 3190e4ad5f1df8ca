// The single-card moves out of a free cell: onto a column and onto a home cell.
#include "app/Application.h"
#include "game/CardSlots.h"
#include "game/FreecellGame.h"
#include "game/Moves.h"
#include "game/Rules.h"

// Both moves read the card straight from its free cell, test it against the destination and only
// then move it, so a false result leaves the board as it was; undo hands over the same two slots,
// source first, without testing them.
bool FreeCellToColumnMove::execute()
{
    FreecellGame& game = *application->game;
    if (!isFreeCellIndex(from) || !isColumnIndex(to)) return false;
    Card* card = game.freeCells[from];
    // Null means the free cell is empty; testing it first keeps the dereference for the fit test
    // valid.
    if (card == nullptr || !fitsOnColumn(*card, game.columns[to])) return false;
    moveSingleCard(game, freeCellSlot(from), columnSlot(to));
    return true;
}

bool FreeCellToColumnMove::undo()
{
    returnSingleCard(*application->game, freeCellSlot(from), columnSlot(to));
    return true;
}

bool FreeCellToHomeCellMove::execute()
{
    FreecellGame& game = *application->game;
    if (!isFreeCellIndex(from) || !isHomeCellIndex(to)) return false;
    Card* card = game.freeCells[from];
    if (card == nullptr || !fitsOnHomeCell(*card, game.homeCells[to])) return false;
    moveSingleCard(game, freeCellSlot(from), homeCellSlot(to));
    return true;
}

// Must run while the card is still on top of the home cell, so later moves have to be undone
// first.
bool FreeCellToHomeCellMove::undo()
{
    returnSingleCard(*application->game, freeCellSlot(from), homeCellSlot(to));
    return true;
}
