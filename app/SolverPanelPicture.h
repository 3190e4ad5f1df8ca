// SPDX-License-Identifier: GPL-3.0-or-later
// The side panel's picture at scale 1, drawn with the game's own fonts beside the display (never on
// it), in each of the forms the window shows it in: the game number, the verdict, and the four
// buttons with their desktop keys; and which button lies under a point of it.
#pragma once

#include <cstdint>

#include "assist/SolverPanel.h"
#include "gfx/Surface.h"
#include "platform/os/panel.h"

constexpr int32_t PANEL_WIDTH = os::PANEL_WIDTH;
constexpr int32_t PANEL_HEIGHT = os::PANEL_HEIGHT;

enum class PanelButton { None, Hint, Solve, Rewind, WinnableOnly };

// Paints the whole panel of the form (the surface is of the form's size); the fonts' colours are as
// they were afterwards.
void drawSolverPanel(Surface& surface, const assist::PanelView& view, os::PanelForm form = os::PanelForm::Beside);
PanelButton panelButtonAt(int32_t x, int32_t y, os::PanelForm form = os::PanelForm::Beside);
// The desktop key of each button: H, S, R and W.
PanelButton panelButtonForKey(char key);
