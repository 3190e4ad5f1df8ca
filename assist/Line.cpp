// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of moves played on the rules core.
#include "assist/Line.h"

namespace assist {

// Reads the source as it stands, so it has to be asked before the move is applied.
rules::CardCode cardMoved(const rules::Table& table, const rules::PlayerMove& move)
{
    switch (move.kind) {
        case rules::MoveKind::ColumnToColumn: {
            const rules::Column& column = table.columns[move.from];
            // The exposed card is last in cards, so a run of count cards starts at size - count: 3
            // cards from a column of 7 start at index 4. A count outside 1 to size gives NO_CARD.
            return move.count >= 1 && move.count <= column.size ? column.cards[column.size - move.count]
                                                                : rules::NO_CARD;
        }
        case rules::MoveKind::ColumnToFreeCell:
        case rules::MoveKind::ColumnToHomeCell: return table.columns[move.from].exposed();
        case rules::MoveKind::FreeCellToColumn:
        case rules::MoveKind::FreeCellToHomeCell: return table.freeCells[move.from];
    }
    return rules::NO_CARD;
}

bool isHome(const rules::Table& table, rules::CardCode card)
{
    return rules::homeReaches(table, rules::suitOf(card), rules::rankOf(card));
}

// The move is taken as allowed and is not checked here; lineOfMoves does that before it calls.
void playMove(rules::Table& table, const rules::PlayerMove& move, bool autoplay, Line& line)
{
    line.push_back({move, cardMoved(table, move), false});
    rules::applyMove(table, move);
    if (!autoplay) return;
    while (std::optional<rules::PlayerMove> next = rules::nextAutoplayMove(table)) {
        line.push_back({*next, cardMoved(table, *next), true});
        rules::applyMove(table, *next);
    }
}

std::optional<Line> lineOfMoves(const rules::Table& start, bool autoplay, const std::vector<rules::PlayerMove>& moves)
{
    Line line;
    rules::Table table = start;
    for (rules::PlayerMove move : moves) {
        if (move.kind == rules::MoveKind::ColumnToHomeCell || move.kind == rules::MoveKind::FreeCellToHomeCell) {
            move.to = static_cast<int8_t>(rules::homeCellFor(table, cardMoved(table, move)));
        }
        // The rules work out the count themselves from kind, source and destination; comparing the
        // whole move then refuses one recorded with another count, such as 2 cards where the rules
        // carry 3.
        std::optional<rules::PlayerMove> allowed = rules::allowedMove(table, move.kind, move.from, move.to);
        if (!allowed || *allowed != move) return std::nullopt;
        playMove(table, move, autoplay, line);
    }
    return line;
}

bool replayLine(rules::Table& table, bool autoplay, const Line& line)
{
    for (const LineMove& step : line) {
        // This passes over the line's automatic moves too, once the loop below has made them after
        // an earlier step, so a line replays with or without them listed.
        if (autoplay && isHome(table, step.card)) continue;
        int32_t destination = step.move.to;
        if (step.move.kind == rules::MoveKind::ColumnToHomeCell || step.move.kind == rules::MoveKind::FreeCellToHomeCell) {
            destination = rules::homeCellFor(table, step.card);
        }
        std::optional<rules::PlayerMove> allowed = rules::allowedMove(table, step.move.kind, step.move.from, destination);
        // The same places can hold other cards than when the line was made, so being allowed is
        // not enough: count and card must match too.
        if (!allowed || allowed->count != step.move.count || cardMoved(table, *allowed) != step.card) return false;
        rules::applyMove(table, *allowed);
        // The rules core's automatic play, move by move as runAutoplay makes it (without keeping them).
        while (autoplay) {
            std::optional<rules::PlayerMove> next = rules::nextAutoplayMove(table);
            if (!next) break;
            rules::applyMove(table, *next);
        }
    }
    return true;
}

bool lineWins(const rules::Table& start, bool autoplay, const Line& line)
{
    rules::Table table = start;
    // A line that stops partway counts as no win, whatever the table looks like by then.
    return replayLine(table, autoplay, line) && rules::isWon(table);
}

}  // namespace assist
