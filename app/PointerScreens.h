// SPDX-License-Identifier: GPL-3.0-or-later
// What the pointer does on each screen: a handler per kind of event, in display coordinates.
#pragma once

#include <cstdint>

#include "game/ScreenState.h"

class FreecellGame;

struct DisplayPoint {
    int32_t x;
    int32_t y;
};

struct PointerHandlers {
    void (*press)(FreecellGame& game, DisplayPoint at);        // the button goes down (a tap)
    void (*drag)(FreecellGame& game, DisplayPoint at);         // the pointer moves with the button held
    void (*release)(FreecellGame& game, DisplayPoint at);      // the button comes up
    void (*doubleClick)(FreecellGame& game, DisplayPoint at);  // the second press of a double-click
    void (*wheel)(FreecellGame& game, DisplayPoint at, int32_t steps);  // steps > 0: turned away, Up
    bool (*clickable)(const FreecellGame& game, DisplayPoint at);       // a tap here does something
};

const PointerHandlers& pointerHandlersFor(ScreenState state);

// The board's handlers (Dealing, Playing, GameWon), and the cards the pointer carries there.
extern const PointerHandlers kBoardPointer;
void dropCarriedCard();
// Each frame: refused cards on their way back to their place.
void glideCarriedCardsBack(FreecellGame& game);

// The screens with a title bar and soft keys.
extern const PointerHandlers kMenuPointer;
extern const PointerHandlers kOptionsPointer;
extern const PointerHandlers kStatisticsPointer;
extern const PointerHandlers kSelectGamePointer;
extern const PointerHandlers kPagesPointer;
extern const PointerHandlers kSoftKeysPointer;

// Shared by the screen handlers: the soft key whose label box is at the point, or -1.
int32_t softKeyAt(DisplayPoint at);
// Does what a press of the key does (through the dispatcher, with its sounds).
void actAsKey(FreecellGame& game, int32_t key);
