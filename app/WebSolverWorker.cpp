// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's own program for the page's Web Worker (platform/web/solver-worker.js): it judges the
// games the page hands it, one at a time, with the search the desktop's worker thread runs, so that
// the page's frames never wait for a search.
#include <cstdint>
#include <string>

#include "assist/GameVerdict.h"
#include "assist/VerdictMessages.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/os/backend.h"

extern "C" {

// The verdict on the game of the message, as a verdict message; empty for a message that is no game.
// Valid until the next call.
const char* freecell_judge(const char* request)
{
    static assist::PositionSolver solver;
    static assist::VerdictMemory memory;
    static int32_t memoryGame = -1;
    static std::string answer;
    rules::PlayedGame game;
    if (!assist::readPlayedGameMessage(request, &game)) {
        answer.clear();
        return answer.c_str();
    }
    if (game.gameNumber != memoryGame) {
        // What was known of another deal's positions will not be asked again.
        memory = assist::VerdictMemory();
        memoryGame = game.gameNumber;
    }
    answer = assist::verdictMessage(assist::judgeGame(game, solver, nullptr, &memory));
    return answer.c_str();
}

}  // extern "C"

int main()
{
    // The rules report an impossible state through the phone's services: the quiet backend answers.
    os::installBackend(new headless::HeadlessBackend({}, 100000));
    return 0;
}
