// SPDX-License-Identifier: GPL-3.0-or-later
// Taking cards off and laying them on the board's places, and carrying them there.
#include "game/CardSlots.h"

#include "game/Application.h"
#include "game/FreecellGame.h"
#include "game/MoveFeedback.h"

using rules::Place;
using rules::PlaceKind;

// Only looks: the card stays on its place. The index is not checked, so it must be valid for the
// kind of place.
Card* cardAt(FreecellGame& game, Place place)
{
    switch (place.kind) {
        case PlaceKind::FreeCell:
            return game.freeCells[place.index];
        case PlaceKind::HomeCell: {
            GVector<Card*>& pile = game.homeCells[place.index];
            return pile.iSize > 0 ? pile.storage[pile.iSize - 1] : nullptr;
        }
        case PlaceKind::Column: {
            GVector<Card*>& column = game.columns[place.index];
            return column.iSize > 0 ? column.storage[column.iSize - 1] : nullptr;
        }
    }
    return nullptr;
}

Card* takeCard(FreecellGame& game, Place place)
{
    Card* card = cardAt(game, place);
    // Leaving here keeps popBack from being called on an empty pile or column.
    if (card == nullptr) return nullptr;
    switch (place.kind) {
        case PlaceKind::FreeCell:
            game.freeCells[place.index] = nullptr;
            break;
        case PlaceKind::HomeCell:
            game.homeCells[place.index].popBack();
            break;
        case PlaceKind::Column:
            game.columns[place.index].popBack();
            break;
    }
    return card;
}

// Checks neither the rules nor whether the place is free. A card already in a free cell is
// overwritten and lost from the board, so callers must make sure the cell is empty.
void putCard(FreecellGame& game, Place place, Card* card)
{
    switch (place.kind) {
        case PlaceKind::FreeCell:
            game.freeCells[place.index] = card;
            break;
        case PlaceKind::HomeCell: {
            GVector<Card*>& pile = game.homeCells[place.index];
            // Assigning at index iSize is the append: it relies on GVector's operator[] to grow
            // the pile by one. The column case below does the same.
            pile[pile.iSize] = card;
            break;
        }
        case PlaceKind::Column: {
            GVector<Card*>& column = game.columns[place.index];
            column[column.iSize] = card;
            break;
        }
    }
}

// The positions come from the game's own draw methods, which are handed the surface, so this is
// not a mere lookup.
Point slotPosition(FreecellGame& game, Surface& surface, Place place)
{
    switch (place.kind) {
        case PlaceKind::FreeCell: return game.drawFreeCells(surface, place.index);
        case PlaceKind::HomeCell: return game.drawHomeCells(surface, place.index);
        case PlaceKind::Column: return game.drawColumns(surface, place.index);
    }
    return Point(0, 0);
}

// During the glide the card lies on neither place: it is taken off before and laid down only
// after, so the piles do not hold it while it is shown moving. An empty source does nothing.
void carryCard(FreecellGame& game, Place from, Place to, int32_t steps)
{
    Card* card = takeCard(game, from);
    if (card == nullptr) return;
    game.application->feedback().showGlide(game, *card, from, to, steps);
    putCard(game, to, card);
}

void transferCards(FreecellGame& game, const rules::CardTransfer& transfer)
{
    Card* block[rules::kDeckSize] = {};
    int32_t taken = 0;
    // The second bound protects the block array whatever count is asked for. A column ending 9, 8,
    // 7 with a count of 3 fills the block as 7, 8, 9, and the loop below lays down 9, 8, 7.
    while (taken < transfer.count && taken < rules::kDeckSize) {
        Card* card = takeCard(game, transfer.from);
        if (card == nullptr) break;
        block[taken++] = card;
    }
    // Taken from the end, so the deepest card of the block is the last one taken.
    for (int32_t i = taken - 1; i >= 0; --i) putCard(game, transfer.to, block[i]);
}

void placeCursorOn(FreecellGame& game, Place place)
{
    game.cursorRow = place.kind == PlaceKind::Column ? 1 : 0;
    // Home cells follow the free cells in the cursor's numbering: with four free cells, home cell
    // 2 is cursor column 6.
    game.cursorColumn = place.kind == PlaceKind::HomeCell ? place.index + FREE_CELL_COUNT : place.index;
}
