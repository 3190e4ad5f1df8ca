// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the game in play and its history into a played game.
#include "game/PlayedGame.h"

#include "game/GameController.h"

namespace rules {

namespace {

// The table keeps only the top card of each home cell, so pileSize works out from that card how
// many lie in the pile.
int32_t cardCount(const Table& table)
{
    int32_t count = 0;
    for (const Column& column : table.columns) count += column.size;
    for (CardCode card : table.freeCells) count += card != NO_CARD ? 1 : 0;
    for (CardCode top : table.homeCells) count += pileSize(top);
    return count;
}

}  // namespace

PlayedGame playedGameOf(const GameController& game)
{
    PlayedGame played;
    played.table = game.state.table;
    played.autoplay = game.state.autoplay;
    played.gameNumber = game.state.gameNumber;
    played.dealt = cardCount(played.table) == kDeckSize && game.screenState != Dealing;
    played.moves = movesMade(game.state.history);
    return played;
}

}  // namespace rules
