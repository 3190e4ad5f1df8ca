// The single-card moves out of a column: into a free cell and onto a home cell.
#include "app/Application.h"
#include "game/CardSlots.h"
#include "game/FreecellGame.h"
#include "game/Moves.h"
#include "game/Rules.h"

// Each move here checks its indices and the cards before touching the board, so a refused execute
// returns false with nothing changed, while undo checks nothing and relies on its execute having
// been the last move in effect.
bool ColumnToFreeCellMove::execute()
{
    FreecellGame& game = *application->game;
    if (!isColumnIndex(from) || !isFreeCellIndex(to)) return false;
    if (game.columns[from].iSize == 0 || game.freeCells[to] != nullptr) return false;
    moveSingleCard(game, columnSlot(from), freeCellSlot(to));
    return true;
}

bool ColumnToFreeCellMove::undo()
{
    returnSingleCard(*application->game, columnSlot(from), freeCellSlot(to));
    return true;
}

bool ColumnToHomeCellMove::execute()
{
    FreecellGame& game = *application->game;
    // The range test comes first because cardAt and homeCells index without one of their own.
    if (!isColumnIndex(from) || !isHomeCellIndex(to)) return false;
    Card* card = cardAt(game, columnSlot(from));
    // An empty column gives null, which has to be caught before the card is dereferenced for the
    // fit test.
    if (card == nullptr || !fitsOnHomeCell(*card, game.homeCells[to])) return false;
    moveSingleCard(game, columnSlot(from), homeCellSlot(to));
    return true;
}

bool ColumnToHomeCellMove::undo()
{
    returnSingleCard(*application->game, columnSlot(from), homeCellSlot(to));
    return true;
}
