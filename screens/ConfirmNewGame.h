// SPDX-License-Identifier: GPL-3.0-or-later
// The confirmation before a chosen game number replaces the game in play.
#pragma once

struct Screen;

extern const Screen kConfirmNewGameScreen;
