// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the reader of the kept game in progress (a file beside the device folder, or the page's
// storage): any bytes are read or refused with a reason, what is read writes back to the same text's
// value, and its moves are tried on the deal without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/GameInProgress.h"

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    GameInProgress game;
    std::string error;
    if (!parseGameInProgress(text, &game, &error)) {
        require(!error.empty());
        return 0;
    }
    require(game.gameNumber >= 0 && game.gameNumber <= 999999);
    require(game.position >= -1 && game.position < static_cast<int32_t>(game.moves.size()));
    require(game.length >= static_cast<int32_t>(game.moves.size()));
    GameInProgress again;
    require(parseGameInProgress(gameInProgressText(game), &again, &error));
    require(again == game);
    movesReplay(game, &error);
    return 0;
}
