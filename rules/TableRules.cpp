// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game on the table value.
#include "rules/TableRules.h"

namespace rules {

namespace {

// Plays the game's moves on a Table passed in by the caller. A request goes through checkMove,
// which decides legality from the run, capacity and fitting rules, and allowedMove turns an
// Allowed answer into a PlayerMove. Applying and undoing both reduce that move to a CardTransfer
// carried out with takeCard and putCard, which check no rules, so legality has to be settled
// beforehand. moveRoute breaks the same move into single-card steps on a copy and must be given
// the table as it stood before the move. Autoplay repeats a search for a safe card and applies
// what it finds.
bool isFreeCellIndex(int32_t index) { return index >= 0 && index < kFreeCells; }
bool isHomeCellIndex(int32_t index) { return index >= 0 && index < kHomeCells; }
bool isColumnIndex(int32_t index) { return index >= 0 && index < kColumns; }

int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// Where a single-card move takes its card from and lays it.
CardStep singleCardStep(const PlayerMove& move)
{
    // Both callers handle ColumnToColumn themselves before coming here, because one step cannot
    // describe a run.
    switch (move.kind) {
        case MoveKind::ColumnToFreeCell: return {columnPlace(move.from), freeCellPlace(move.to)};
        case MoveKind::FreeCellToColumn: return {freeCellPlace(move.from), columnPlace(move.to)};
        case MoveKind::FreeCellToHomeCell: return {freeCellPlace(move.from), homeCellPlace(move.to)};
        case MoveKind::ColumnToHomeCell: return {columnPlace(move.from), homeCellPlace(move.to)};
        case MoveKind::ColumnToColumn: break;
    }
    return {columnPlace(move.from), columnPlace(move.to)};
}

MoveCheck allowedIf(bool legal) { return MoveCheck{legal ? Verdict::Allowed : Verdict::Refused, 1, 0}; }

MoveCheck checkColumnToColumn(const Table& table, int32_t from, int32_t to)
{
    // Starts out as Refused, so the early returns below need set nothing.
    MoveCheck check;
    if (!isColumnIndex(from) || !isColumnIndex(to) || table.columns[from].empty()) return check;
    // A column moved onto itself also gives 0: the run's ranks start at the target's own rank and
    // climb, so none is one below it.
    int32_t wanted = runLengthToMove(table, from, to);
    if (wanted == 0) return check;
    check.count = wanted;
    check.capacity = moveCapacity(table, to);
    // With two empty free cells and one empty column besides the destination the room is (2 + 1) *
    // (1 + 1) = 6. A run of 8 onto an empty column is cut to 6 cards; a run of 7 that must join a
    // card is answered NeedsRoom with count 7 and capacity 6, since a shorter piece would not fit
    // there.
    if (check.count > check.capacity) {
        if (!table.columns[to].empty()) {
            check.verdict = Verdict::NeedsRoom;
            return check;
        }
        check.count = check.capacity;  // onto an empty column as many go as fit
    }
    check.verdict = Verdict::Allowed;
    return check;
}

// The cards of a multi-card move in transit, carried on a copy of the table: parked in the empty
// free cells (the deepest card of a column in the first of them) and stopping over in empty columns.
class Route {
public:
    // Lists the free cells that are empty at the start. Cells already occupied never enter the
    // list, so park and unpark leave their cards alone.
    explicit Route(const Table& before) : table(before)
    {
        for (int32_t i = 0; i < kFreeCells; ++i) {
            if (table.freeCells[i] == NO_CARD) cells[cellCount++] = i;
        }
    }

    int32_t freeCellCount() const { return cellCount; }
    // Filled in by carry in travel order; replaying them on the starting table gives the same
    // result as the copy held here.
    std::vector<CardStep> steps;

    void carry(Place from, Place to)
    {
        CardCode card = takeCard(table, from);
        // An empty source records no step, so the list holds real card movements and nothing else.
        if (card == NO_CARD) return;
        putCard(table, to, card);
        steps.push_back(CardStep{from, to});
    }

    void carry(int32_t fromColumn, int32_t toColumn) { carry(columnPlace(fromColumn), columnPlace(toColumn)); }

    // The last k cards of the column into cells[0], cells[1], ...
    void park(int32_t column, int32_t k)
    {
        // The exposed card goes into cells[0] and the ones it covered follow, which is why unpark
        // has to run backwards.
        for (int32_t i = 0; i < k && i < cellCount; ++i) carry(columnPlace(column), freeCellPlace(cells[i]));
    }

    // The parked cards onto the column, the last parked first, so they keep their order.
    void unpark(int32_t column)
    {
        for (int32_t i = cellCount - 1; i >= 0; --i) {
            if (table.freeCells[cells[i]] != NO_CARD) carry(freeCellPlace(cells[i]), columnPlace(column));
        }
    }

private:
    Table table;
    // Indexes of the usable free cells in ascending order; the first cellCount entries count.
    int32_t cells[kFreeCells] = {};
    int32_t cellCount = 0;
};

// Lays batches of cells + 1 cards on empty columns, carries the rest to the destination, then
// collects the batches in reverse. The count must lie within moveCapacity for this table, which
// guarantees enough empty columns for the stops. With 7 cards and 2 free cells, two stops take 3
// cards each and the last card goes straight across.
std::vector<CardStep> columnRunRoute(const Table& before, int32_t from, int32_t to, int32_t count)
{
    Route route(before);
    // Rounds (count - cells - 1) / (cells + 1) up: 7 cards with 2 cells give (7 - 2 - 2) / 3 + 1 =
    // 2. The test for zero is needed because division truncates toward zero: 3 cards with 2 cells
    // would otherwise give -1 / 3 + 1 = 1, a stop that is not needed.
    int32_t cells = route.freeCellCount();
    // The empty columns the run stops over in, each holding cells + 1 cards between the two phases.
    int32_t stopCount = count - cells - 1 <= 0 ? 0 : (count - cells - 2) / (cells + 1) + 1;
    int32_t stops[kColumns] = {};
    for (int32_t c = 0, found = 0; c < kColumns && found < stopCount; ++c) {
        // The destination may itself be empty and must stay free for the run. The source holds
        // cards, so it cannot be picked.
        if (c != to && before.columns[c].empty()) stops[found++] = c;
    }

    // Parks at most count - 1 cards, so that the next card of the run can travel directly from
    // column to column.
    route.park(from, smaller(cells, count - 1));
    for (int32_t j = 0; j < stopCount; ++j) {
        route.carry(from, stops[j]);
        route.unpark(stops[j]);
        // Parks for the next batch, again keeping one card back. For 7 cards and 2 cells the
        // amounts are min(2, 3) = 2 after the first stop and min(2, 0) = 0 after the second,
        // leaving the run's highest card exposed.
        route.park(from, smaller(cells, count - (j + 1) * (cells + 1) - 1));
    }
    route.carry(from, to);
    // The last stop filled holds the highest ranks still waiting, so it is emptied first. The free
    // cells must be unparked onto the destination before the next stop can use them.
    for (int32_t j = stopCount - 1; j >= 0; --j) {
        route.unpark(to);
        route.park(stops[j], cells);
        route.carry(stops[j], to);
    }
    route.unpark(to);
    // The steps are a member of a local object, which a plain return would copy; the move avoids
    // that.
    return std::move(route.steps);
}

}  // namespace

bool differentColors(CardCode a, CardCode b) { return isRedCard(a) != isRedCard(b); }

bool fitsOnColumn(CardCode card, const Column& column)
{
    // Has to come first: an empty column has no exposed card to compare with.
    if (column.empty()) return true;
    CardCode exposed = column.exposed();
    return differentColors(card, exposed) && rankOf(exposed) == rankOf(card) + 1;
}

bool fitsOnHomeCell(CardCode card, CardCode homeTop)
{
    // An empty cell has no suit to match, so it is decided by rank alone. That leaves suits untied
    // to particular home cells.
    if (homeTop == NO_CARD) return rankOf(card) == 0;
    return suitOf(homeTop) == suitOf(card) && rankOf(homeTop) == rankOf(card) - 1;
}

int32_t homeCellFor(const Table& table, CardCode card)
{
    // An ace goes to the lowest-numbered empty cell; a higher card can match just the pile of its
    // own suit.
    for (int32_t h = 0; h < kHomeCells; ++h) {
        if (fitsOnHomeCell(card, table.homeCells[h])) return h;
    }
    return -1;
}

bool homeReaches(const Table& table, int32_t suit, int32_t rank)
{
    for (CardCode top : table.homeCells) {
        // The NO_CARD test keeps an empty cell from being decoded as a card: code 0 would come out
        // as suit 0, rank -1.
        if (top != NO_CARD && suitOf(top) == suit && rankOf(top) >= rank) return true;
    }
    return false;
}

// A card is worth keeping on the table as long as a card of the other colour, one rank lower,
// might need to lie on it. A five of hearts (rank 4) may go once the fours of spades and clubs
// (rank 3) are home. Just aces could lie on a two, and they can go home themselves.
bool safeToSendHome(const Table& table, CardCode card)
{
    int32_t rank = rankOf(card);
    if (rank < 2) return true;
    bool red = isRedCard(card);
    int32_t first = red ? 0 : 1;   // spades for a red card, hearts for a black one
    int32_t second = red ? 2 : 3;  // clubs, diamonds
    return homeReaches(table, first, rank - 1) && homeReaches(table, second, rank - 1);
}

CardCode cardAt(const Table& table, Place place)
{
    switch (place.kind) {
        case PlaceKind::FreeCell: return table.freeCells[place.index];
        case PlaceKind::HomeCell: return table.homeCells[place.index];
        case PlaceKind::Column: return table.columns[place.index].exposed();
    }
    return NO_CARD;
}

// A home pile stores its top card alone, so the card beneath is worked out from the code. The ace
// needs its own case: the ace of hearts is 14, and 14 - 1 = 13 would be the king of spades.
CardCode takeCard(Table& table, Place place)
{
    CardCode card = cardAt(table, place);
    if (card == NO_CARD) return NO_CARD;
    switch (place.kind) {
        case PlaceKind::FreeCell: table.freeCells[place.index] = NO_CARD; break;
        // The card below the top of a home pile is the same suit, one rank lower.
        case PlaceKind::HomeCell: table.homeCells[place.index] = rankOf(card) == 0 ? NO_CARD : card - 1; break;
        case PlaceKind::Column: table.columns[place.index].pop(); break;
    }
    return card;
}

// Overwrites a free or home cell without looking at what it held; the caller must know the card
// belongs there.
void putCard(Table& table, Place place, CardCode card)
{
    switch (place.kind) {
        case PlaceKind::FreeCell: table.freeCells[place.index] = card; break;
        case PlaceKind::HomeCell: table.homeCells[place.index] = card; break;
        case PlaceKind::Column: table.columns[place.index].push(card); break;
    }
}

int32_t firstEmptyFreeCell(const Table& table)
{
    for (int32_t cell = 0; cell < kFreeCells; ++cell) {
        if (table.freeCells[cell] == NO_CARD) return cell;
    }
    return -1;
}

int32_t emptyFreeCellCount(const Table& table)
{
    int32_t count = 0;
    for (CardCode card : table.freeCells) count += card == NO_CARD ? 1 : 0;
    return count;
}

int32_t emptyColumnCount(const Table& table, int32_t leaveOut)
{
    int32_t count = 0;
    for (int32_t i = 0; i < kColumns; ++i) count += (i != leaveOut && table.columns[i].empty()) ? 1 : 0;
    return count;
}

int32_t moveCapacity(const Table& table, int32_t toColumn)
{
    // Every empty column adds one batch of cells + 1 cards, matching the way columnRunRoute uses
    // its stops: 2 free cells and 2 empty columns carry 3 * 3 = 9 cards. Changing one without the
    // other would allow moves that have no route. The result is at least 1.
    return (emptyFreeCellCount(table) + 1) * (emptyColumnCount(table, toColumn) + 1);
}

// Needs a depth of 0 or more. A depth at the last card or past the end compares nothing and gives
// true, so callers must check for an empty range themselves.
bool runFrom(const Column& column, int32_t depth)
{
    for (int32_t i = depth; i + 1 < column.size; ++i) {
        const CardCode card = column.cards[static_cast<size_t>(i)];
        const CardCode next = column.cards[static_cast<size_t>(i + 1)];
        if (rankOf(next) + 1 != rankOf(card) || !differentColors(card, next)) return false;
    }
    return true;
}

// Walks up from the exposed card while the run holds. If a column of 7 ends in a run of ranks 8,
// 7, 6 and the target's rank is 8, the card of rank 7 at index 5 decides, giving 7 - 5 = 2 cards,
// or 0 if its colour is the target's. Ranks climb by one along the run, so no second card could
// match.
int32_t runLengthToMove(const Table& table, int32_t fromColumn, int32_t toColumn)
{
    const Column& source = table.columns[fromColumn];
    CardCode target = table.columns[toColumn].exposed();
    CardCode below = NO_CARD;
    int32_t i = source.size - 1;
    for (; i >= 0; --i) {
        CardCode card = source.cards[i];
        if (below != NO_CARD && !(rankOf(card) == rankOf(below) + 1 && differentColors(card, below))) break;
        below = card;
        // The card that fits onto the target by rank decides: it goes first, or nothing goes.
        if (target != NO_CARD && rankOf(card) == rankOf(target) - 1) {
            return differentColors(card, target) ? source.size - i : 0;
        }
    }
    // No card of the run fits onto the target; onto an empty column the whole run goes.
    return target != NO_CARD ? 0 : source.size - i - 1;
}

// In each condition the index tests come first, so that a bad index is refused before it reaches
// an array.
MoveCheck checkMove(const Table& table, MoveKind kind, int32_t from, int32_t to)
{
    switch (kind) {
        case MoveKind::ColumnToFreeCell:
            return allowedIf(isColumnIndex(from) && isFreeCellIndex(to) && !table.columns[from].empty() &&
                             table.freeCells[to] == NO_CARD);
        case MoveKind::ColumnToHomeCell:
            return allowedIf(isColumnIndex(from) && isHomeCellIndex(to) && !table.columns[from].empty() &&
                             fitsOnHomeCell(table.columns[from].exposed(), table.homeCells[to]));
        case MoveKind::FreeCellToColumn:
            // The test for a card in the free cell matters because fitsOnColumn accepts anything
            // onto an empty column, even NO_CARD.
            return allowedIf(isFreeCellIndex(from) && isColumnIndex(to) && table.freeCells[from] != NO_CARD &&
                             fitsOnColumn(table.freeCells[from], table.columns[to]));
        case MoveKind::FreeCellToHomeCell:
            return allowedIf(isFreeCellIndex(from) && isHomeCellIndex(to) && table.freeCells[from] != NO_CARD &&
                             fitsOnHomeCell(table.freeCells[from], table.homeCells[to]));
        case MoveKind::ColumnToColumn:
            return checkColumnToColumn(table, from, to);
    }
    return MoveCheck{};
}

std::optional<PlayerMove> allowedMove(const Table& table, MoveKind kind, int32_t from, int32_t to)
{
    MoveCheck check = checkMove(table, kind, from, to);
    if (check.verdict != Verdict::Allowed) return std::nullopt;
    // Narrowing to int8_t loses nothing, as an Allowed verdict means both indexes passed their
    // range tests. The count is the checked one, possibly cut to the room, so undoing returns
    // exactly the cards that went.
    return PlayerMove{kind, static_cast<int8_t>(from), static_cast<int8_t>(to), static_cast<int8_t>(check.count)};
}

CardTransfer transferOf(const PlayerMove& move)
{
    if (move.kind != MoveKind::ColumnToColumn) {
        CardStep step = singleCardStep(move);
        return CardTransfer{step.from, step.to, 1};
    }
    return CardTransfer{columnPlace(move.from), columnPlace(move.to), move.count};
}

CardTransfer transferBack(const PlayerMove& move)
{
    CardTransfer there = transferOf(move);
    return CardTransfer{there.to, there.from, there.count};
}

// With ranks 9, 8, 7 at the end of a column and a count of 3, the block fills as 7, 8, 9 and is
// laid down backwards as 9, 8, 7. If the source runs out early, the cards taken so far are still
// laid down.
void applyTransfer(Table& table, const CardTransfer& transfer)
{
    CardCode block[kDeckSize] = {};
    int32_t taken = 0;
    while (taken < transfer.count && taken < kDeckSize) {
        CardCode card = takeCard(table, transfer.from);
        if (card == NO_CARD) break;
        block[taken++] = card;
    }
    // Taken from the end, so the deepest card of the block is the last one taken.
    for (int32_t i = taken - 1; i >= 0; --i) putCard(table, transfer.to, block[i]);
}

void applyMove(Table& table, const PlayerMove& move) { applyTransfer(table, transferOf(move)); }

// Skips the legality rules on purpose of the transfer: a card returning to its column need not fit
// the card it lay on before.
void undoMove(Table& table, const PlayerMove& move) { applyTransfer(table, transferBack(move)); }

// Leaves the table unchanged; the run's route is worked out on a copy.
std::vector<CardStep> moveRoute(const Table& table, const PlayerMove& move)
{
    if (move.kind == MoveKind::ColumnToColumn) return columnRunRoute(table, move.from, move.to, move.count);
    return {singleCardStep(move)};
}

// Offers home cells first, then columns, then free cells for each column, and the free cells' own
// cards last. Equivalent destinations are listed separately: an ace facing four empty home cells
// yields four moves.
std::vector<PlayerMove> legalMoves(const Table& table)
{
    std::vector<PlayerMove> moves;
    auto offer = [&](MoveKind kind, int32_t from, int32_t to) {
        if (std::optional<PlayerMove> move = allowedMove(table, kind, from, to)) moves.push_back(*move);
    };
    for (int32_t c = 0; c < kColumns; ++c) {
        if (table.columns[c].empty()) continue;
        for (int32_t h = 0; h < kHomeCells; ++h) offer(MoveKind::ColumnToHomeCell, c, h);
        for (int32_t d = 0; d < kColumns; ++d) {
            if (d != c) offer(MoveKind::ColumnToColumn, c, d);
        }
        for (int32_t f = 0; f < kFreeCells; ++f) offer(MoveKind::ColumnToFreeCell, c, f);
    }
    for (int32_t f = 0; f < kFreeCells; ++f) {
        if (table.freeCells[f] == NO_CARD) continue;
        for (int32_t h = 0; h < kHomeCells; ++h) offer(MoveKind::FreeCellToHomeCell, f, h);
        for (int32_t d = 0; d < kColumns; ++d) offer(MoveKind::FreeCellToColumn, f, d);
    }
    return moves;
}

std::optional<PlayerMove> nextAutoplayMove(const Table& table)
{
    // Each suit's next rank, so that most cards are passed over at a glance.
    std::array<int32_t, 4> nextRank{};
    for (CardCode top : table.homeCells) {
        // An empty cell must be skipped: its code decodes to suit 0 and rank -1, which would set
        // the spades' entry back to 0 even if their pile had already been counted.
        if (top != NO_CARD) nextRank[suitOf(top)] = rankOf(top) + 1;
    }
    auto mayGoHome = [&](CardCode card) { return card != NO_CARD && rankOf(card) == nextRank[suitOf(card)]; };
    for (int32_t j = 0; j < kColumns; ++j) {
        CardCode card = table.columns[j].exposed();
        if (!mayGoHome(card)) continue;
        int32_t home = homeCellFor(table, card);
        if (home < 0 || !safeToSendHome(table, card)) continue;
        return PlayerMove{MoveKind::ColumnToHomeCell, static_cast<int8_t>(j), static_cast<int8_t>(home), 1};
    }
    for (int32_t k = 0; k < kFreeCells; ++k) {
        CardCode card = table.freeCells[k];
        if (!mayGoHome(card)) continue;
        int32_t home = homeCellFor(table, card);
        if (home < 0 || !safeToSendHome(table, card)) continue;
        return PlayerMove{MoveKind::FreeCellToHomeCell, static_cast<int8_t>(k), static_cast<int8_t>(home), 1};
    }
    return std::nullopt;
}

std::vector<PlayerMove> runAutoplay(Table& table)
{
    std::vector<PlayerMove> made;
    // The search starts again from column 0 after every move, because a card sent home can make an
    // earlier one safe. It must end, since each move takes a card out of the columns or free cells
    // and none comes back.
    while (std::optional<PlayerMove> move = nextAutoplayMove(table)) {
        applyMove(table, *move);
        made.push_back(*move);
    }
    return made;
}

bool isWon(const Table& table)
{
    for (CardCode top : table.homeCells) {
        // An empty cell counts as 0 cards, so an unfinished or unstarted pile ends the check.
        if (pileSize(top) != kPileSizeWhenWon) return false;
    }
    return true;
}

}  // namespace rules
