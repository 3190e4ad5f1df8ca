// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's side panel shows and does, apart from how it is drawn: the game number, the live
// verdict, and its buttons: Hint (marks the card to move and its place), Solve (plays the rest of a
// winning line), Rewind (back to the last position from which a win was possible) and "Winnable deals
// only" (a new deal that is not winnable is dealt again). Solve and Rewind reach the game through its
// own keys, one key a frame, so each move is made, animated and sounded as the player's would be;
// Solve begins a move at most every SOLVE_MOVE_PERIOD_MS, whatever the animation speed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "assist/MoveKeys.h"
#include "assist/VerdictSource.h"

namespace assist {

// Solve's pace: about three moves a second (eleven frames of the game a move), to be watched.
constexpr uint32_t SOLVE_MOVE_PERIOD_MS = 330;

// The game as the panel sees it at the start of a frame.
struct PanelGame {
    rules::PlayedGame played;
    PlayCursor cursor;
    bool playing = false;  // the Playing screen, where the play keys make moves
    uint32_t time = 0;     // the tick count, in milliseconds
};

struct PanelView {
    std::string gameNumber;  // "Game 617"; empty before a deal
    // "Winnable", "Thinking...", "Not winnable since move 37" ("Not winnable" when the deal was not),
    // "Too hard to tell", "Won"; empty before a deal.
    std::string verdict;
    bool hintAvailable = false;
    bool solveAvailable = false;
    bool rewindAvailable = false;
    bool solving = false;
    bool winnableOnly = false;
    std::optional<rules::PlayerMove> hint;  // marked over the display while set

    bool operator==(const PanelView& other) const
    {
        return gameNumber == other.gameNumber && verdict == other.verdict && hintAvailable == other.hintAvailable &&
               solveAvailable == other.solveAvailable && rewindAvailable == other.rewindAvailable &&
               solving == other.solving && winnableOnly == other.winnableOnly && hint == other.hint;
    }
};

class SolverPanel {
public:
    explicit SolverPanel(VerdictSource& verdicts) : verdicts(verdicts) {}

    // At the start of each frame, before the keys are read: the game as it is. Answers the phone key
    // (a key table name) to post now for Solve, Rewind or a new deal, if any.
    std::optional<std::string> frame(const PanelGame& game);
    // The game as it is now, between frames (before the picture is drawn or a button acts); no key.
    void observe(const PanelGame& game);

    void pressHint();
    // Starts Solve, or stops it when it runs.
    void pressSolve();
    void pressRewind();
    // Whether Solve plays its line now.
    bool playsLine() const { return solving; }
    void setWinnableOnly(bool on) { winnableOnly = on; }
    bool winnableDealsOnly() const { return winnableOnly; }
    // A key or click of the player's own: it stops Solve and Rewind.
    void playerInput();
    // Whether it has work under way that changes what it shows or plays without the player: a verdict
    // being judged, Solve or Rewind playing their keys.
    bool busy();

    PanelView view();

private:
    std::optional<GameVerdict> verdictNow();
    std::optional<std::string> solveStep();
    std::optional<std::string> rewindStep();
    // Posts a key: the next one waits until the game shows it took this one.
    std::optional<std::string> post(const std::string& key);
    bool awaitingKey();
    void stop();

    VerdictSource& verdicts;
    PanelGame game;
    bool winnableOnly = false;
    std::optional<rules::PlayerMove> hint;
    // Solve: the rest of the line, the keys of its next move, and the table the move will leave.
    bool solving = false;
    std::optional<uint32_t> lastMoveAt;  // when Solve began its last move
    Line solvingLine;
    size_t solvingNext = 0;
    std::vector<std::string> pendingKeys;
    std::optional<rules::Table> expected;
    // Rewind: the history length to undo back to.
    int32_t rewindTo = -1;
    // The game as it was when the last key was posted, and the frames since.
    std::optional<PanelGame> whenPosted;
    int32_t framesWaited = 0;
    // The deal last checked for "Winnable deals only".
    int32_t checkedDeal = -1;
};

}  // namespace assist
