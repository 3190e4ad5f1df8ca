// Taking cards off and laying them on the board's places, and showing their flight.
#include "game/CardSlots.h"

#include "app/MainLoop.h"
#include "game/FreecellGame.h"
#include "gfx/Animation.h"

Card* cardAt(FreecellGame& game, Slot slot)
{
    switch (slot.kind) {
        case SlotKind::FreeCell:
            return game.freeCells[slot.index];
        case SlotKind::HomeCell: {
            GVector<Card*>& pile = game.homeCells[slot.index];
            return pile.iSize > 0 ? pile.storage[pile.iSize - 1] : nullptr;
        }
        case SlotKind::Column: {
            GVector<Card*>& column = game.columns[slot.index];
            return column.iSize > 0 ? column.storage[column.iSize - 1] : nullptr;
        }
    }
    return nullptr;
}

Card* takeCard(FreecellGame& game, Slot slot)
{
    Card* card = cardAt(game, slot);
    if (card == nullptr) return nullptr;
    switch (slot.kind) {
        case SlotKind::FreeCell:
            game.freeCells[slot.index] = nullptr;
            break;
        case SlotKind::HomeCell:
            game.homeCells[slot.index].popBack();
            break;
        case SlotKind::Column:
            game.columns[slot.index].popBack();
            break;
    }
    return card;
}

void putCard(FreecellGame& game, Slot slot, Card* card)
{
    switch (slot.kind) {
        case SlotKind::FreeCell:
            game.freeCells[slot.index] = card;
            break;
        case SlotKind::HomeCell: {
            GVector<Card*>& pile = game.homeCells[slot.index];
            pile[pile.iSize] = card;
            break;
        }
        case SlotKind::Column: {
            GVector<Card*>& column = game.columns[slot.index];
            column[column.iSize] = card;
            break;
        }
    }
}

Point slotPosition(FreecellGame& game, Surface& surface, Slot slot)
{
    switch (slot.kind) {
        case SlotKind::FreeCell: return game.drawFreeCells(surface, slot.index);
        case SlotKind::HomeCell: return game.drawHomeCells(surface, slot.index);
        case SlotKind::Column: return game.drawColumns(surface, slot.index);
    }
    return Point(0, 0);
}

void glideCard(FreecellGame& game, Card* card, Slot from, Slot to, int32_t steps)
{
    // With animation off the next frame simply shows the card in its new place.
    if (steps == 0) return;
    Surface surface = screenSurface();
    drawScreen(game, surface);
    Point start = slotPosition(game, surface, from);
    Point end = slotPosition(game, surface, to);
    animateCard(surface, card, start, end, steps);
}

void carryCard(FreecellGame& game, Slot from, Slot to, int32_t steps)
{
    Card* card = takeCard(game, from);
    if (card == nullptr) return;
    glideCard(game, card, from, to, steps);
    putCard(game, to, card);
}

void placeCursorOn(FreecellGame& game, Slot slot)
{
    game.cursorRow = slot.kind == SlotKind::Column ? 1 : 0;
    game.cursorColumn = slot.kind == SlotKind::HomeCell ? slot.index + FREE_CELL_COUNT : slot.index;
}

void moveSingleCard(FreecellGame& game, Slot from, Slot to)
{
    Card* card = takeCard(game, from);
    game.selectionRow = -1;
    placeCursorOn(game, to);
    glideCard(game, card, from, to, game.animationSteps());
    putCard(game, to, card);
}

void returnSingleCard(FreecellGame& game, Slot from, Slot to)
{
    Card* card = takeCard(game, to);
    if (card != nullptr) putCard(game, from, card);
    placeCursorOn(game, from);
}
