// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress: its text, its reading off the game in play, and its history laid back.
#include "app/GameInProgress.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "game/GameController.h"
#include "rules/Deal.h"

namespace {

using rules::MoveKind;

// Turns a game into a short text and back, checks its moves against the rules, and carries a
// history between the value and the running game. The text is a heading and four named lines, and
// one table of letters serves both writing and reading the moves. Parsing looks at form and ranges
// alone; movesReplay then judges the moves from the deal. That check must come before
// layHistoryOnBoard, which hands the history on untested.
constexpr const char* kHeading = "freecell game in progress";
constexpr int32_t kHighestGameNumber = 999999;

// A move as the letters of its two places and their numbers: "c3f0" from column 3 to free cell 0,
// "f1h2" from free cell 1 to home cell 2; a run between columns adds its count, "c2c5:3".
struct KindLetters {
    MoveKind kind;
    char from;
    char to;
    int32_t fromCount;  // how many places of the source's kind there are
    int32_t toCount;
};

// Each pair of letters stands here once, so the first row that matches settles the kind and the
// rows may stand in any order. A kind without a row would be written as "?", which parseMove
// refuses.
constexpr KindLetters kKinds[] = {
    {MoveKind::ColumnToFreeCell, 'c', 'f', rules::kColumns, rules::kFreeCells},
    {MoveKind::ColumnToColumn, 'c', 'c', rules::kColumns, rules::kColumns},
    {MoveKind::FreeCellToColumn, 'f', 'c', rules::kFreeCells, rules::kColumns},
    {MoveKind::FreeCellToHomeCell, 'f', 'h', rules::kFreeCells, rules::kHomeCells},
    {MoveKind::ColumnToHomeCell, 'c', 'h', rules::kColumns, rules::kHomeCells},
};

// Each index becomes one character by adding it to '0', so the form holds for indices 0 to 9.
// Column 2 to column 5 with a count of 3 gives "c2c5:3".
std::string moveText(const rules::PlayerMove& move)
{
    for (const KindLetters& letters : kKinds) {
        if (letters.kind != move.kind) continue;
        std::string text{letters.from, static_cast<char>('0' + move.from), letters.to, static_cast<char>('0' + move.to)};
        if (move.kind == MoveKind::ColumnToColumn) text += ":" + std::to_string(move.count);
        return text;
    }
    return "?";
}

// The letters at 0 and 2 choose the row; the digits at 1 and 3 are held against that row's counts.
// The move may have been written even when the answer is false, so callers must look at the answer
// first.
bool parseMove(const std::string& word, rules::PlayerMove* move)
{
    if (word.size() < 4) return false;
    for (const KindLetters& letters : kKinds) {
        if (word[0] != letters.from || word[2] != letters.to) continue;
        const int from = word[1] - '0';
        const int to = word[3] - '0';
        if (from < 0 || from >= letters.fromCount || to < 0 || to >= letters.toCount) return false;
        int count = 1;
        if (letters.kind == MoveKind::ColumnToColumn) {
            // One or two digits may follow the colon: "c2c5:3" has 6 characters, "c2c5:13" has 7.
            if (word.size() < 6 || word[4] != ':' || word.size() > 7) return false;
            count = 0;
            for (size_t i = 5; i < word.size(); ++i) {
                if (word[i] < '0' || word[i] > '9') return false;
                count = count * 10 + (word[i] - '0');
            }
            if (count < 1 || count > 13) return false;
        } else if (word.size() != 4) {
            return false;
        }
        *move = rules::PlayerMove{letters.kind, static_cast<int8_t>(from), static_cast<int8_t>(to),
                                  static_cast<int8_t>(count)};
        // A run put back on its own column is refused, while "f1h1" passes, since there the equal
        // digits number places of different kinds.
        return from != to || letters.kind != MoveKind::ColumnToColumn;
    }
    return false;
}

// A whole decimal number within the bounds.
bool parseNumber(const std::string& word, int64_t lowest, int64_t highest, int64_t* value)
{
    // Twelve characters keep the number below a million million, so the sum built up below cannot
    // overflow int64_t.
    if (word.empty() || word.size() > 12) return false;
    size_t at = 0;
    const bool negative = word[0] == '-';
    if (negative) ++at;
    if (at == word.size()) return false;
    int64_t number = 0;
    for (; at < word.size(); ++at) {
        if (word[at] < '0' || word[at] > '9') return false;
        number = number * 10 + (word[at] - '0');
    }
    if (negative) number = -number;
    if (number < lowest || number > highest) return false;
    *value = number;
    return true;
}

}  // namespace

std::string gameInProgressText(const GameInProgress& game)
{
    std::string text = std::string(kHeading) + "\ngame " + std::to_string(game.gameNumber) + "\nposition " +
                       std::to_string(game.position) + "\nlength " + std::to_string(game.length) + "\nmoves";
    for (const rules::PlayerMove& move : game.moves) text += " " + moveText(move);
    return text + "\n";
}

// The result is built aside and moved into the caller's game at the very end, so a refused text
// leaves that game as it was. The four lines may come in any order, but each exactly once: a
// repeated or empty line ends in the last refusal of the loop.
bool parseGameInProgress(const std::string& text, GameInProgress* game, std::string* error)
{
    auto refuse = [&](const std::string& why) {
        *error = why;
        return false;
    };
    if (text.size() > kLongestGameInProgressText) return refuse("it is larger than " + std::to_string(kLongestGameInProgressText) + " bytes");
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeading) return refuse("its first line is not \"" + std::string(kHeading) + "\"");
    GameInProgress read;
    int64_t number = 0, position = 0, length = 0;
    bool haveGame = false, havePosition = false, haveLength = false, haveMoves = false;
    for (int lineNumber = 2; std::getline(in, line); ++lineNumber) {
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        const std::string where = "line " + std::to_string(lineNumber);
        if (name == "game" && !haveGame) {
            if (!(words >> word) || !parseNumber(word, 0, kHighestGameNumber, &number)) return refuse(where + ": no game number");
            haveGame = true;
        } else if (name == "position" && !havePosition) {
            if (!(words >> word) || !parseNumber(word, -1, INT32_MAX, &position)) return refuse(where + ": no position");
            havePosition = true;
        } else if (name == "length" && !haveLength) {
            if (!(words >> word) || !parseNumber(word, 0, INT32_MAX, &length)) return refuse(where + ": no length");
            haveLength = true;
        } else if (name == "moves" && !haveMoves) {
            while (words >> word) {
                rules::PlayerMove move{};
                if (!parseMove(word, &move)) return refuse(where + ": \"" + word.substr(0, 16) + "\" is not a move");
                read.moves.push_back(move);
            }
            haveMoves = true;
            continue;
        } else {
            return refuse(where + " is not understood");
        }
        if (words >> word) return refuse(where + " goes on after its value");
    }
    if (!haveGame || !havePosition || !haveLength || !haveMoves) return refuse("a line is missing");
    // The count is made signed so that a position of -1 compares as less than zero moves. With
    // three moves, positions -1 to 2 pass and the length must be at least 3.
    const int64_t count = static_cast<int64_t>(read.moves.size());
    if (position >= count) return refuse("the position lies beyond the moves");
    if (length < count) return refuse("the length is shorter than the moves");
    read.gameNumber = static_cast<int32_t>(number);
    read.position = static_cast<int32_t>(position);
    read.length = static_cast<int32_t>(length);
    *game = std::move(read);
    return true;
}

// Tries the undone moves after the position too, since they can still be redone. The table
// advances after each move, so the next is judged on the board the earlier ones left.
bool movesReplay(const GameInProgress& game, std::string* error)
{
    rules::Table table = rules::dealtTable(game.gameNumber);
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const rules::PlayerMove& kept = game.moves[i];
        const std::optional<rules::PlayerMove> allowed = rules::allowedMove(table, kept.kind, kept.from, kept.to);
        // The rules are asked by kind and places, without the count, so their answer is also
        // compared with the kept move.
        if (!allowed || *allowed != kept) {
            *error = "move " + std::to_string(i + 1) + " (" + moveText(kept) + ") is not allowed there";
            return false;
        }
        rules::applyMove(table, *allowed);
    }
    return true;
}

// Copies the moves, so the value stays as it is while the game goes on; GameJournal relies on this
// to compare it with a later one.
GameInProgress gameInProgressOf(const GameController& game)
{
    const rules::History& history = game.state.history;
    GameInProgress kept;
    kept.gameNumber = game.state.gameNumber;
    kept.position = history.position;
    kept.length = history.length;
    kept.moves = history.moves;
    return kept;
}

// The game number is not looked at here: the caller must have matched it to the board first, as
// GameJournal::firstDeal does.
void layHistoryOnBoard(GameController& game, const GameInProgress& kept)
{
    rules::History history;
    history.moves = kept.moves;
    history.position = kept.position;
    history.length = kept.length;
    game.layHistory(history);
}
