// The multi-card move between columns: the run rule, the capacity of the empty free cells and columns,
// and the card-by-card route through them.
#include <cstdio>

#include "app/Application.h"
#include "app/GameController.h"
#include "game/CardSlots.h"
#include "game/FreecellGame.h"
#include "game/Moves.h"
#include "game/Rules.h"
#include "screens/MessageBox.h"
#include "sound/SoundEffects.h"

namespace {

constexpr uint32_t kCapacityMessageTimeout = 3000;

int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// The cards of a multi-card move in transit: parked in the empty free cells (the deepest card of a
// column in the first of them) and stopping over in empty columns.
class Route {
public:
    explicit Route(FreecellGame& game) : game(game), steps(game.animationSteps() / 2)
    {
        for (int32_t i = 0; i < FREE_CELL_COUNT; ++i) {
            if (game.freeCells[i] == nullptr) cells[cellCount++] = i;
        }
    }

    int32_t freeCellCount() const { return cellCount; }

    void carry(int32_t fromColumn, int32_t toColumn)
    {
        carryCard(game, columnSlot(fromColumn), columnSlot(toColumn), steps);
    }

    // The last k cards of the column into cells[0], cells[1], ...
    void park(int32_t column, int32_t k)
    {
        for (int32_t i = 0; i < k && i < cellCount; ++i) {
            carryCard(game, columnSlot(column), freeCellSlot(cells[i]), steps);
        }
    }

    // The parked cards onto the column, the last parked first, so they keep their order.
    void unpark(int32_t column)
    {
        for (int32_t i = cellCount - 1; i >= 0; --i) {
            if (game.freeCells[cells[i]] != nullptr) carryCard(game, freeCellSlot(cells[i]), columnSlot(column), steps);
        }
    }

private:
    FreecellGame& game;
    int32_t steps;
    int32_t cells[FREE_CELL_COUNT] = {};
    int32_t cellCount = 0;
};

void showCapacityMessage(FreecellGame& game, int32_t capacity, int32_t count)
{
    char text[100];
    std::snprintf(text, sizeof text, "There is only enough room to move %d cards, and you need to move %d.", capacity,
                  count);
    Surface surface = screenSurface();
    showMessageBox(surface, text, "ERROR", SOUND_REFUSAL, game.application->controller->soundsOn,
                   kCapacityMessageTimeout);
}

}  // namespace

int32_t ColumnToColumnMove::runLengthToMove(FreecellGame& game) const
{
    const GVector<Card*>& source = game.columns[from];
    const GVector<Card*>& destination = game.columns[to];
    const Card* target = destination.iSize > 0 ? destination.storage[destination.iSize - 1] : nullptr;
    const Card* below = nullptr;
    int32_t i = source.iSize - 1;
    for (; i >= 0; --i) {
        const Card* card = source.storage[i];
        if (below != nullptr && !(card->rank == below->rank + 1 && differentColors(*card, *below))) break;
        below = card;
        // The card that fits onto the target by rank decides: it goes first, or nothing goes.
        if (target != nullptr && card->rank == target->rank - 1) {
            return sameColor(*card, *target) ? 0 : source.iSize - i;
        }
    }
    // No card of the run fits onto the target; onto an empty column the whole run goes.
    return target != nullptr ? 0 : source.iSize - i - 1;
}

bool ColumnToColumnMove::execute()
{
    FreecellGame& game = *application->game;
    if (!isColumnIndex(from) || !isColumnIndex(to) || game.columns[from].iSize == 0) return false;
    count = 1;
    int32_t wanted = runLengthToMove(game);
    if (wanted == 0) return false;
    count = wanted;

    Route route(game);
    int32_t cells = route.freeCellCount();
    int32_t capacity = (cells + 1) * (game.emptyColumnCount(to) + 1);
    if (count > capacity) {
        if (game.columns[to].iSize > 0) {
            showCapacityMessage(game, capacity, count);
            game.selectionRow = -1;
            return false;
        }
        count = capacity;  // onto an empty column as many go as fit
    }
    game.selectionRow = -1;
    game.cursorRow = 1;
    game.cursorColumn = to;

    // The empty columns the run stops over in, each holding cells + 1 cards between the two phases.
    int32_t stopCount = count - cells - 1 <= 0 ? 0 : (count - cells - 2) / (cells + 1) + 1;
    int32_t stops[COLUMN_COUNT] = {};
    for (int32_t c = 0, found = 0; c < COLUMN_COUNT && found < stopCount; ++c) {
        if (c != to && game.columns[c].iSize == 0) stops[found++] = c;
    }

    route.park(from, smaller(cells, count - 1));
    for (int32_t j = 0; j < stopCount; ++j) {
        route.carry(from, stops[j]);
        route.unpark(stops[j]);
        route.park(from, smaller(cells, count - (j + 1) * (cells + 1) - 1));
    }
    route.carry(from, to);
    for (int32_t j = stopCount - 1; j >= 0; --j) {
        route.unpark(to);
        route.park(stops[j], cells);
        route.carry(stops[j], to);
    }
    route.unpark(to);
    return true;
}

bool ColumnToColumnMove::undo()
{
    FreecellGame& game = *application->game;
    GVector<Card*>& source = game.columns[from];
    GVector<Card*>& destination = game.columns[to];
    int32_t moved = smaller(count, destination.iSize);
    int32_t first = destination.iSize - moved;
    for (int32_t i = first; i < destination.iSize; ++i) source[source.iSize] = destination.storage[i];
    destination.iSize = first;
    game.cursorRow = 1;
    game.cursorColumn = from;
    return true;
}
