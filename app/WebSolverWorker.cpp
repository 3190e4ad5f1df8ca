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
    // What is held for the game's positions stays from one game to the next, as on the desktop: the
    // same line held, the same hint.
    static assist::GameJudge judge;
    static std::string answer;
    rules::PlayedGame game;
    if (!assist::readPlayedGameMessage(request, &game)) {
        answer.clear();
        return answer.c_str();
    }
    answer = assist::verdictMessage(judge.judge(game));
    return answer.c_str();
}

}  // extern "C"

int main()
{
    // The rules report an impossible state through the phone's services: the quiet backend answers.
    os::installBackend(new headless::HeadlessBackend({}, 100000));
    return 0;
}
