// SPDX-License-Identifier: GPL-3.0-or-later
// Where the side panel gets its verdicts: the worker thread on the desktop, or, headless, a search
// made only when a verdict is asked for (so that a script's runs stay the same and nothing searches
// unless asked).
#pragma once

#include <optional>

#include "assist/GameVerdict.h"

namespace assist {

class VerdictSource {
public:
    virtual ~VerdictSource() = default;
    // The game as it is now; the same game again changes nothing.
    virtual void submit(const rules::PlayedGame& game) = 0;
    // The verdict on the game last handed over, once it is there.
    virtual std::optional<GameVerdict> verdict() = 0;
    // A game was handed over and its verdict is not there yet.
    virtual bool thinking() = 0;
};

// Judges on the calling thread, when the verdict is first asked for.
class VerdictOnRequest : public VerdictSource {
public:
    void submit(const rules::PlayedGame& game) override;
    std::optional<GameVerdict> verdict() override;
    bool thinking() override { return false; }

private:
    std::optional<rules::PlayedGame> latest;
    std::optional<GameVerdict> judged;
    GameJudge judge;
};

bool sameGame(const rules::PlayedGame& a, const rules::PlayedGame& b);

}  // namespace assist
