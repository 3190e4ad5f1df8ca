// SPDX-License-Identifier: GPL-3.0-or-later
// Following the library's line on two tables: the library's own (by its rules, where one card moves
// at a time) to know which card each move carries, and this game's, where the same card is moved by
// this game's rules.
#include "assist/LineTranslation.h"

namespace assist {

namespace {

using rules::MoveKind;
using rules::PlayerMove;
using rules::Table;

// The search goes by card and not by index, because the same card may lie in different cells of
// the two tables: a card sent to a free cell goes to our first empty one, whichever cell the
// library named. Answers -1 when no cell holds it.
int32_t freeCellHolding(const Table& table, rules::CardCode card)
{
    for (int32_t f = 0; f < rules::kFreeCells; ++f) {
        if (table.freeCells[f] == card) return f;
    }
    return -1;
}

// Keeps the two tables in step. Theirs is changed by hand, with no rule asked, and ours goes
// through play. A card may thus be home on ours while theirs still shows it in a column or cell,
// which is why each step that carries a card tests isHome on ours first. The result builds up over
// a run, so each line needs a new Translator.
class Translator {
public:
    Translator(const Table& start, bool autoplay) : theirs(start), autoplay(autoplay) { result.reached = start; }

    // Stops at the first move that cannot be followed and answers what was made up to there. The
    // count followed includes moves that added nothing to our line, such as those of cards already
    // home, so it may differ from the line's length.
    Translation run(const std::vector<LibraryMove>& moves)
    {
        for (const LibraryMove& move : moves) {
            if (!follow(move)) return result;
            ++result.followed;
        }
        // Judged on our table and not by the count: a list that ends before the last card is home
        // was followed but is not complete.
        result.complete = rules::isWon(result.reached);
        return result;
    }

private:
    Table& ours() { return result.reached; }

    bool play(MoveKind kind, int32_t from, int32_t to)
    {
        // The rules build the move from its places, so the number of cards it carries is theirs to
        // choose; a caller that needs a certain number has to check it beforehand.
        std::optional<PlayerMove> move = rules::allowedMove(ours(), kind, from, to);
        if (!move) return false;
        playMove(ours(), *move, autoplay, result.line);
        return true;
    }

    // Moves the card, exposed on one of our columns or in one of our free cells, home.
    bool sendHome(rules::CardCode card, int32_t column)
    {
        if (isHome(ours(), card)) return true;
        int32_t home = rules::homeCellFor(ours(), card);
        if (home < 0) return false;
        // The place is looked up on our table. The column is tried first when one is given, and
        // only if the card is exposed there; otherwise the cells are searched.
        if (column >= 0 && ours().columns[column].exposed() == card) return play(MoveKind::ColumnToHomeCell, column, home);
        int32_t cell = freeCellHolding(ours(), card);
        return cell >= 0 && play(MoveKind::FreeCellToHomeCell, cell, home);
    }

    // The cards the library moves from one column onto another, those not yet home on ours.
    bool moveColumnCards(int32_t from, int32_t to, int32_t cards)
    {
        rules::Column& source = theirs.columns[from];
        if (cards < 1 || cards > source.size) return false;
        int32_t first = source.size - cards;
        int32_t left = 0;
        rules::CardCode deepest = rules::NO_CARD;
        // The cards are read from the deepest up. If the library moves 7, 6, 5 from a column of
        // six, first is 3; with the 5 already home on ours, left is 2 and deepest is the 7.
        for (int32_t i = first; i < source.size; ++i) {
            if (isHome(ours(), source.cards[i])) continue;
            if (deepest == rules::NO_CARD) deepest = source.cards[i];
            ++left;
        }
        // Their table is brought up to date even if nothing is left to play on ours, since later
        // moves are read from it. The size is cut after the loop, which still needs the old one.
        for (int32_t i = first; i < source.size; ++i) theirs.columns[to].push(source.cards[i]);
        source.size = static_cast<uint8_t>(first);
        if (left == 0) return true;

        rules::MoveCheck check = rules::checkMove(ours(), MoveKind::ColumnToColumn, from, to);
        const rules::Column& column = ours().columns[from];
        // Both the count and the deepest card must match, or the rules would carry another run
        // than the library did.
        if (check.verdict == rules::Verdict::Allowed && check.count == left &&
            column.cards[column.size - left] == deepest) {
            return play(MoveKind::ColumnToColumn, from, to);
        }
        // This game sends the run above the card with it onto an empty column: one card goes alone
        // through a free cell.
        int32_t cell = rules::firstEmptyFreeCell(ours());
        if (left != 1 || !ours().columns[to].empty() || cell < 0 || column.exposed() != deepest) return false;
        return play(MoveKind::ColumnToFreeCell, from, cell) && play(MoveKind::FreeCellToColumn, cell, to);
    }

    // The indexes are checked before either table is touched. Their table changes before ours is
    // tried, so after a false answer the two may be out of step; run stops there and does not use
    // them again.
    bool follow(const LibraryMove& move)
    {
        switch (move.kind) {
            case LibraryMove::Kind::ColumnToColumn:
                if (!validColumn(move.from) || !validColumn(move.to)) return false;
                return moveColumnCards(move.from, move.to, move.cards);
            case LibraryMove::Kind::ColumnToFreeCell: {
                if (!validColumn(move.from) || !validCell(move.to) || !columnHasCards(move.from)) return false;
                rules::CardCode card = theirs.columns[move.from].pop();
                theirs.freeCells[move.to] = card;
                if (isHome(ours(), card)) return true;
                int32_t cell = rules::firstEmptyFreeCell(ours());
                // The move names a column and not a card, so without the test of the exposed card
                // a different one could be put in the cell.
                return cell >= 0 && ours().columns[move.from].exposed() == card &&
                       play(MoveKind::ColumnToFreeCell, move.from, cell);
            }
            case LibraryMove::Kind::FreeCellToColumn: {
                if (!validCell(move.from) || !validColumn(move.to) || theirs.freeCells[move.from] == rules::NO_CARD) {
                    return false;
                }
                rules::CardCode card = theirs.freeCells[move.from];
                theirs.freeCells[move.from] = rules::NO_CARD;
                theirs.columns[move.to].push(card);
                if (isHome(ours(), card)) return true;
                int32_t cell = freeCellHolding(ours(), card);
                return cell >= 0 && play(MoveKind::FreeCellToColumn, cell, move.to);
            }
            case LibraryMove::Kind::FreeCellToFreeCell:
                if (!validCell(move.from) || !validCell(move.to)) return false;
                // Free cells are alike in this game, so nothing is played; the swap keeps their
                // later cell numbers right, also when one of the two is empty.
                std::swap(theirs.freeCells[move.from], theirs.freeCells[move.to]);
                return true;
            case LibraryMove::Kind::ColumnToHome:
                if (!validColumn(move.from) || !columnHasCards(move.from)) return false;
                // The card is taken off their column but not added to their home piles, as whether
                // a card is home is asked of our table alone.
                return sendHome(theirs.columns[move.from].pop(), move.from);
            case LibraryMove::Kind::FreeCellToHome: {
                if (!validCell(move.from) || theirs.freeCells[move.from] == rules::NO_CARD) return false;
                rules::CardCode card = theirs.freeCells[move.from];
                theirs.freeCells[move.from] = rules::NO_CARD;
                return sendHome(card, -1);
            }
            case LibraryMove::Kind::Other: break;
        }
        return false;
    }

    bool validColumn(int32_t index) const { return index >= 0 && index < rules::kColumns; }
    bool validCell(int32_t index) const { return index >= 0 && index < rules::kFreeCells; }
    bool columnHasCards(int32_t index) const { return !theirs.columns[index].empty(); }

    Table theirs;
    const bool autoplay;
    Translation result;
};

}  // namespace

Translation translateLibraryLine(const rules::Table& start, bool autoplay, const std::vector<LibraryMove>& moves)
{
    return Translator(start, autoplay).run(moves);
}

}  // namespace assist
