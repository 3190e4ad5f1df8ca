// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the board and its history into a played game.
#include "game/PlayedGame.h"

#include "game/Application.h"
#include "game/BoardTable.h"
#include "game/FreecellGame.h"
#include "game/GameController.h"

namespace rules {

namespace {

int32_t cardCount(const Table& table)
{
    int32_t count = 0;
    for (const Column& column : table.columns) count += column.size;
    for (CardCode card : table.freeCells) count += card != NO_CARD ? 1 : 0;
    for (CardCode top : table.homeCells) count += pileSize(top);
    return count;
}

}  // namespace

PlayedGame playedGameOf(const GameController& controller, const FreecellGame& game)
{
    PlayedGame played;
    played.table = tableOf(game);
    played.autoplay = controller.autoplay;
    played.gameNumber = controller.gameNumber;
    played.dealt = cardCount(played.table) == kDeckSize && controller.screenState != Dealing;
    for (int32_t i = 0; i <= controller.historyPosition && i < controller.history.iSize; ++i) {
        const Move* move = controller.history.storage[i].get();
        if (move == nullptr) {
            // A history with a hole is no game to judge.
            played.dealt = false;
            played.moves.clear();
            break;
        }
        played.moves.push_back(move->recorded());
    }
    return played;
}

PlayedGame playedGameNow()
{
    if (theApplication == nullptr || theApplication->controller == nullptr || theApplication->game == nullptr) return {};
    return playedGameOf(controller(), board());
}

}  // namespace rules
