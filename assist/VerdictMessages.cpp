// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text messages of a game to judge and its verdict: numbers separated by blanks.
#include "assist/VerdictMessages.h"

#include <sstream>

namespace assist {

namespace {

// Writes a played game and a verdict as one line of numbers each, and reads them back with every
// field checked. Each writer and its reader must keep the same field order, since the numbers
// carry no labels; lists of varying length are preceded by their count. The readers fill a local
// value and hand it over after the whole text has passed, so a refused message leaves the caller's
// object as it was.
constexpr int kLongestMessageList = 1 << 20;  // moves of a game or of a line: far beyond any real one

void writeMove(std::ostream& out, const rules::PlayerMove& move)
{
    out << ' ' << int(move.kind) << ' ' << int(move.from) << ' ' << int(move.to) << ' ' << int(move.count);
}

// Text that is not a number, or one too large for long long, fails the extraction; on any failure
// the target is left untouched.
bool readNumber(std::istream& in, long long lowest, long long highest, long long* value)
{
    long long number = 0;
    if (!(in >> number) || number < lowest || number > highest) return false;
    *value = number;
    return true;
}

// Reads through long long for two reasons: a byte-sized target would otherwise take a single
// character instead of a number, and the range is checked before the cast can cut the value down.
template <typename T>
bool readInto(std::istream& in, long long lowest, long long highest, T* value)
{
    long long number = 0;
    if (!readNumber(in, lowest, highest, &number)) return false;
    *value = static_cast<T>(number);
    return true;
}

// The kind is read as an int, and the last operand, a comma expression that yields true, stores it
// once all four numbers have passed. On failure some fields may already be set, so the callers
// drop the move.
bool readMove(std::istream& in, rules::PlayerMove* move)
{
    int kind = 0;
    return readInto(in, 0, int(rules::MoveKind::ColumnToHomeCell), &kind) && readInto(in, 0, 7, &move->from) &&
           readInto(in, 0, 7, &move->to) && readInto(in, 1, 13, &move->count) &&
           (move->kind = static_cast<rules::MoveKind>(kind), true);
}

// Nothing but blanks may follow.
bool ended(std::istream& in)
{
    // Extraction skips blanks and fails at the end of the text, so a trailing space is accepted
    // and one more word is not.
    std::string rest;
    return !(in >> rest);
}

}  // namespace

std::string playedGameMessage(const rules::PlayedGame& game)
{
    std::ostringstream out;
    out << game.gameNumber << ' ' << (game.autoplay ? 1 : 0) << ' ' << (game.dealt ? 1 : 0);
    // Each column is its size followed by that many cards; an empty column is a single 0, which
    // keeps the later fields in step.
    for (const rules::Column& column : game.table.columns) {
        out << ' ' << int(column.size);
        for (int i = 0; i < column.size; ++i) out << ' ' << int(column.cards[i]);
    }
    for (rules::CardCode card : game.table.freeCells) out << ' ' << int(card);
    for (rules::CardCode card : game.table.homeCells) out << ' ' << int(card);
    out << ' ' << game.moves.size();
    for (const rules::PlayerMove& move : game.moves) writeMove(out, move);
    return out.str();
}

bool readPlayedGameMessage(const std::string& text, rules::PlayedGame* game)
{
    std::istringstream in(text);
    rules::PlayedGame read;
    int autoplay = 0, dealt = 0;
    if (!readInto(in, 0, 999999, &read.gameNumber) || !readInto(in, 0, 1, &autoplay) || !readInto(in, 0, 1, &dealt)) {
        return false;
    }
    read.autoplay = autoplay == 1;
    read.dealt = dealt == 1;
    for (rules::Column& column : read.table.columns) {
        // The size has to pass its range check first, because it bounds the loop that fills the
        // cards.
        if (!readInto(in, 0, rules::kDeckSize, &column.size)) return false;
        for (int i = 0; i < column.size; ++i) {
            if (!readInto(in, 1, rules::kDeckSize, &column.cards[i])) return false;
        }
    }
    // Cells may hold 0, while a card listed in a column must be at least 1.
    for (rules::CardCode& card : read.table.freeCells) {
        if (!readInto(in, 0, rules::kDeckSize, &card)) return false;
    }
    for (rules::CardCode& card : read.table.homeCells) {
        if (!readInto(in, 0, rules::kDeckSize, &card)) return false;
    }
    long long count = 0;
    // The count is limited to 1048576, and moves are added as they are read, so a large count with
    // few moves behind it fails at the first missing number.
    if (!readNumber(in, 0, kLongestMessageList, &count)) return false;
    for (long long i = 0; i < count; ++i) {
        rules::PlayerMove move{};
        if (!readMove(in, &move)) return false;
        read.moves.push_back(move);
    }
    if (!ended(in)) return false;
    *game = std::move(read);
    return true;
}

std::string verdictMessage(const GameVerdict& verdict)
{
    std::ostringstream out;
    const Answer& answer = verdict.answer;
    out << int(answer.outcome) << ' ' << int(answer.engine) << ' ' << answer.iterations << ' ' << verdict.lastWinnableMove
        << ' ' << answer.line.size();
    // Six numbers a step: the four of the move, then the card and whether the move was automatic.
    for (const LineMove& step : answer.line) {
        writeMove(out, step.move);
        out << ' ' << int(step.card) << ' ' << (step.automatic ? 1 : 0);
    }
    return out.str();
}

bool readVerdictMessage(const std::string& text, GameVerdict* verdict)
{
    std::istringstream in(text);
    GameVerdict read;
    int outcome = 0, engine = 0;
    long long count = 0;
    unsigned long long iterations = 0;
    // iterations is read directly, being an unsigned 64-bit count whose upper half would not fit
    // the signed range of readNumber(). lastWinnableMove may be -1, the value for no winnable
    // position.
    if (!readInto(in, 0, int(Outcome::Unknown), &outcome) || !readInto(in, 0, int(Engine::Both), &engine) ||
        !(in >> iterations) || !readInto(in, -1, INT32_MAX, &read.lastWinnableMove) ||
        !readNumber(in, 0, kLongestMessageList, &count)) {
        return false;
    }
    read.answer.outcome = static_cast<Outcome>(outcome);
    read.answer.engine = static_cast<Engine>(engine);
    read.answer.iterations = iterations;
    for (long long i = 0; i < count; ++i) {
        LineMove step;
        int automatic = 0;
        // The step's numbers are taken in the order verdictMessage() writes them; the flag goes
        // through an int so that anything but 0 or 1 is refused.
        if (!readMove(in, &step.move) || !readInto(in, 0, rules::kDeckSize, &step.card) || !readInto(in, 0, 1, &automatic)) {
            return false;
        }
        step.automatic = automatic == 1;
        read.answer.line.push_back(step);
    }
    if (!ended(in)) return false;
    *verdict = std::move(read);
    return true;
}

}  // namespace assist
