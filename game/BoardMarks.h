// SPDX-License-Identifier: GPL-3.0-or-later
// The marks over the display, drawn by the window over the phone's display without touching it: the
// hint's frame around the card (or run) to move and another where it goes, and the frame of the place
// that would take the cards the pointer carries.
#pragma once

#include "platform/os/pointer.h"
#include "rules/TableRules.h"

os::DisplayOverlay hintMarks(const rules::Table& table, const rules::PlayerMove& move);
os::DisplayOverlay dropTargetMark(const rules::Table& table, rules::Place place);
