// SPDX-License-Identifier: GPL-3.0-or-later
// The page's verdict source: games out to the Web Worker as messages, verdicts back.
#include "app/WebVerdicts.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "assist/VerdictMessages.h"

extern "C" {
// Hands the game to the worker; a game handed over while it is busy waits, the newest alone.
void freecell_page_judge(int generation, const char* game);
// The verdict message last come back (made with malloc, for the caller to free), with the generation
// of its game, or null when none came since the last call.
char* freecell_page_take_verdict(int* generation);
}

namespace {

class PageVerdicts final : public assist::VerdictSource {
public:
    void submit(const rules::PlayedGame& game) override
    {
        if (latest && assist::sameGame(*latest, game)) return;
        latest = game;
        ++generation;
        freecell_page_judge(generation, assist::playedGameMessage(game).c_str());
    }

    std::optional<assist::GameVerdict> verdict() override
    {
        collect();
        if (resultGeneration != generation) return std::nullopt;
        return result;
    }

    bool thinking() override
    {
        collect();
        return generation != 0 && resultGeneration != generation;
    }

private:
    // The verdicts that came back: those of a game handed over since are passed over.
    void collect()
    {
        int answered = 0;
        while (char* text = freecell_page_take_verdict(&answered)) {
            assist::GameVerdict read;
            if (answered == generation && assist::readVerdictMessage(text, &read)) {
                result = std::move(read);
                resultGeneration = answered;
            }
            std::free(text);
        }
    }

    std::optional<rules::PlayedGame> latest;
    int generation = 0;
    std::optional<assist::GameVerdict> result;
    int resultGeneration = 0;
};

}  // namespace

std::unique_ptr<assist::VerdictSource> makePageVerdicts() { return std::make_unique<PageVerdicts>(); }
