// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the game in progress across starts, and the deal asked for at the start.
#include "app/GameJournal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/GameController.h"
#include "game/KeyCode.h"
#include "platform/os/device.h"
#include "screens/Application.h"
#include "screens/ScreenTable.h"

namespace {

std::unique_ptr<GameJournal> installed;

class FileGameStore final : public GameStore {
public:
    explicit FileGameStore(std::string path) : path(std::move(path)) {}

    std::optional<std::string> read() override
    {
        std::vector<uint8_t> bytes;
        if (!os::readWholeFile(path, &bytes)) {
            if (errno != ENOENT) std::fprintf(stderr, "freecell: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
            return std::nullopt;
        }
        return std::string(bytes.begin(), bytes.end());
    }

    void write(const std::string& text) override
    {
        int error = 0;
        if (os::writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
            failing = false;
            return;
        }
        // Said once, not at every move, until a write works again.
        if (!failing) std::fprintf(stderr, "freecell: cannot keep the game in progress in %s: %s\n", path.c_str(), std::strerror(error));
        failing = true;
    }

    void erase() override
    {
        if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
            std::fprintf(stderr, "freecell: cannot remove %s: %s\n", path.c_str(), std::strerror(errno));
        }
    }

    std::string name() const override { return path; }

private:
    std::string path;
    bool failing = false;
};

// Select Game by the phone's own keys, all in one frame: the menu, its third item, the number cleared
// digit by digit and typed, Done, and OK to the warning when a game is in play.
void chooseDealWithKeys(Application& app, int32_t number)
{
    const std::vector<int32_t> opening = {KEY_SOFT2, KEY_DOWN, KEY_DOWN, KEY_ACTION};
    for (int32_t key : opening) dispatchKey(app, key);
    if (app.game.screenState != SelectGame) return;
    for (int i = 0; i < 6; ++i) dispatchKey(app, KEY_BACK);
    for (char digit : std::to_string(number)) dispatchKey(app, digit - '0');
    dispatchKey(app, KEY_SOFT1);
    if (app.game.screenState == ConfirmNewGame) dispatchKey(app, KEY_SOFT1);
}

}  // namespace

std::unique_ptr<GameStore> fileGameStore(const std::string& path) { return std::make_unique<FileGameStore>(path); }

std::string gameFileBeside(const std::string& deviceFolder)
{
    std::string folder = deviceFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + ".game-in-progress";
}

GameJournal::GameJournal(std::unique_ptr<GameStore> store) : store(std::move(store)) {}

void GameJournal::inputTaken(Application& app)
{
    if (phase == Phase::Opening) open(app.game);
    if (phase == Phase::BeforeFirstDeal) firstDeal(app);
    if (phase == Phase::Kept) keepUpWithTheGame(app.game);
}

// What the last run left is resumed only by a run that has not dealt yet: a later deal of the same
// number is a restart, which starts from the deal.
void GameJournal::open(GameController& gc)
{
    if (gc.screenState != Splash && gc.screenState != EmptyTable) {
        phase = Phase::Kept;
        return;
    }
    phase = Phase::BeforeFirstDeal;
    if (std::optional<std::string> text = store->read()) {
        GameInProgress game;
        std::string error;
        // The settings name the deal the next start makes: kept, it is the game in progress; a game of
        // another number was left behind by a deal chosen just before the end.
        const bool read = parseGameInProgress(*text, &game, &error);
        if (read && game.gameNumber == gc.state.gameNumber && movesReplay(game, &error)) {
            stored = game;
            kept = game;
        } else if (!read || game.gameNumber == gc.state.gameNumber) {
            std::fprintf(stderr, "freecell: the game in progress kept in %s is passed over: %s\n", store->name().c_str(),
                         error.c_str());
        }
    }
    if (askedDeal && *askedDeal == gc.state.gameNumber) askedDeal.reset();
    if (askedDeal && !stored) {
        // Nothing in progress to abandon: the first deal is the one asked for.
        gc.state.gameNumber = *askedDeal;
        askedDeal.reset();
    }
}

void GameJournal::firstDeal(Application& app)
{
    GameController& gc = app.game;
    if (gc.screenState == Splash || gc.screenState == EmptyTable) return;
    phase = Phase::Kept;
    if (stored && gc.screenState == Dealing && gc.state.gameNumber == stored->gameNumber &&
        gc.state.history.moves.empty()) {
        // A key during the deal shows the whole deal at once; then the moves are made again.
        dispatchKey(app, KEY_0);
        if (gc.screenState == Playing) layHistoryOnBoard(gc, *stored);
    }
    stored.reset();
    if (askedDeal && inPlay(gc.screenState)) chooseDealWithKeys(app, *askedDeal);
    askedDeal.reset();
}

void GameJournal::keepUpWithTheGame(const GameController& gc)
{
    if (!inPlay(gc.screenState)) return;
    if (dealListener && dealShown != gc.state.gameNumber) {
        dealShown = gc.state.gameNumber;
        dealListener(gc.state.gameNumber);
    }
    if (gc.screenState == GameWon) {
        // A won game is over: the next start deals its number afresh, as the phone does.
        if (!erased) store->erase();
        erased = true;
        kept.reset();
        return;
    }
    // Looked at each frame, written only when it changed.
    GameInProgress now = gameInProgressOf(gc);
    if (kept && *kept == now) return;
    store->write(gameInProgressText(now));
    kept = std::move(now);
    erased = false;
}

void installGameJournal(std::unique_ptr<GameJournal> journal) { installed = std::move(journal); }

GameJournal* gameJournal() { return installed.get(); }
