// Reading the board and its history into a played game.
#include "game/PlayedGame.h"

#include "app/Application.h"
#include "app/GameController.h"
#include "game/BoardTable.h"
#include "game/FreecellGame.h"
#include "game/Moves.h"

namespace rules {

namespace {

int8_t narrow(int32_t value) { return static_cast<int8_t>(value); }

std::optional<PlayerMove> playerMoveOf(const Move& move)
{
    auto as = [&](MoveKind kind, int32_t count) {
        return PlayerMove{kind, narrow(move.from), narrow(move.to), narrow(count)};
    };
    if (auto* run = dynamic_cast<const ColumnToColumnMove*>(&move)) return as(MoveKind::ColumnToColumn, run->count);
    if (dynamic_cast<const ColumnToFreeCellMove*>(&move) != nullptr) return as(MoveKind::ColumnToFreeCell, 1);
    if (dynamic_cast<const FreeCellToColumnMove*>(&move) != nullptr) return as(MoveKind::FreeCellToColumn, 1);
    if (dynamic_cast<const FreeCellToHomeCellMove*>(&move) != nullptr) return as(MoveKind::FreeCellToHomeCell, 1);
    if (dynamic_cast<const ColumnToHomeCellMove*>(&move) != nullptr) return as(MoveKind::ColumnToHomeCell, 1);
    return std::nullopt;
}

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
        const Move* move = controller.history.storage[i];
        std::optional<PlayerMove> made = move != nullptr ? playerMoveOf(*move) : std::nullopt;
        if (!made) {
            // A history the rules cannot read is no game to judge.
            played.dealt = false;
            played.moves.clear();
            break;
        }
        played.moves.push_back(*made);
    }
    return played;
}

PlayedGame playedGameNow()
{
    if (theApplication == nullptr || theApplication->controller == nullptr || theApplication->game == nullptr) return {};
    return playedGameOf(controller(), board());
}

Table tableAfter(const PlayedGame& game, size_t count)
{
    Table table = game.table;
    for (size_t i = game.moves.size(); i > count; --i) undoMove(table, game.moves[i - 1]);
    return table;
}

}  // namespace rules
