// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's marks over the display: a frame around the card (or run) to move and another where it
// goes, drawn by the window over the phone's display without touching it.
#pragma once

#include "rules/TableRules.h"
#include "platform/os/pointer.h"

os::DisplayOverlay hintMarks(const rules::Table& table, const rules::PlayerMove& move);
