// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of the game: a draw operation per screen state and its key handler.
#pragma once

#include <cstdint>

class FreecellGame;
class Surface;

// Splash, About and the confirmation before a chosen game replaces the one in play.
void drawSplash(FreecellGame& game, Surface& surface);
void drawAbout(FreecellGame& game, Surface& surface);
bool aboutKey(FreecellGame& game, int32_t key);
void drawConfirmNewGame(FreecellGame& game, Surface& surface);
bool confirmNewGameKey(FreecellGame& game, int32_t key);

// The game menu.
void drawMenu(FreecellGame& game, Surface& surface);
bool menuKey(FreecellGame& game, int32_t key);
int32_t menuItemCount();

// Statistics and game selection.
void openStatistics(FreecellGame& game);
void drawStatistics(FreecellGame& game, Surface& surface);
bool statisticsKey(FreecellGame& game, int32_t key);
void openSelectGame(FreecellGame& game);
void drawSelectGame(FreecellGame& game, Surface& surface);
bool selectGameKey(FreecellGame& game, int32_t key);
// The tick count at which the entry field's blinking cursor next changes, after the time given.
uint32_t selectGameCursorChangesAt(uint32_t now);

// Options.
void openOptions(FreecellGame& game);
void drawOptions(FreecellGame& game, Surface& surface);
bool optionsKey(FreecellGame& game, int32_t key);

// Rules and help pages.
void openRules(FreecellGame& game);
void drawRules(FreecellGame& game, Surface& surface);
bool rulesKey(FreecellGame& game, int32_t key);
void openHelp(FreecellGame& game);
void drawHelp(FreecellGame& game, Surface& surface);
bool helpKey(FreecellGame& game, int32_t key);
