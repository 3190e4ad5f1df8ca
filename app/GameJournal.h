// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress kept beside the phone's settings, so that the next start resumes it: written
// whenever its history changes (each move, undo and redo, each new deal), dropped when it is won, and
// laid back at the next start's first deal when that deal has its number, with every move silently
// made again. It reaches the game only through the phone's own keys (a key during the deal shows the
// whole deal at once) and the history it lays back; the records count as if nothing had happened.
// A deal asked for from outside (the page's address) is dealt in place of the stored number, as Select
// Game would deal it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameInProgress.h"

class Application;
class GameController;

// Where the game in progress is kept.
class GameStore {
public:
    virtual ~GameStore() = default;
    // The text kept, or nothing when none is kept or it cannot be read (told by the store).
    virtual std::optional<std::string> read() = 0;
    // Keeps the text in place of the last one; a failure is told by the store, and the next change
    // tries again.
    virtual void write(const std::string& text) = 0;
    virtual void erase() = 0;
    // Names the place in messages: a path, or the page's storage.
    virtual std::string name() const = 0;
};

// A file of its own, replaced whole at each write (a crash leaves the last complete one).
std::unique_ptr<GameStore> fileGameStore(const std::string& path);
// The desktop's: beside the device folder, named after it (~/.local/share/tolvane-freecell/device.game-in-progress).
std::string gameFileBeside(const std::string& deviceFolder);

class GameJournal {
public:
    explicit GameJournal(std::unique_ptr<GameStore> store);

    // Deals this number at the start, as if it had been chosen in Select Game: in place of the stored
    // number while no game is in progress, else once the game in progress is back on the table, which
    // the phone then counts as it counts a game abandoned there.
    void askForDeal(int32_t number) { askedDeal = number; }
    // Told the number of each new deal in play (the page's address follows it).
    void onDealInPlay(std::function<void(int32_t)> listener) { dealListener = std::move(listener); }

    // Once a frame of the game, after its keys and pointer were taken (and the moves they made were
    // made).
    void inputTaken(Application& app);

private:
    enum class Phase { Opening, BeforeFirstDeal, Kept };

    void open(GameController& game);
    void firstDeal(Application& app);
    void keepUpWithTheGame(const GameController& game);

    std::unique_ptr<GameStore> store;
    Phase phase = Phase::Opening;
    std::optional<GameInProgress> stored;  // what the last run left, until the first deal
    std::optional<int32_t> askedDeal;
    std::function<void(int32_t)> dealListener;
    std::optional<int32_t> dealShown;
    std::optional<GameInProgress> kept;  // what the store holds now, as far as known
    bool erased = false;                 // the store holds nothing since the game was won
};

// The program's journal, if it keeps one.
void installGameJournal(std::unique_ptr<GameJournal> journal);
GameJournal* gameJournal();
