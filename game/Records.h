// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of a record file's lists into the controller's, shared by the loader and its fuzz target.
#pragma once

#include "game/RecordFile.h"

class GameController;

// Each won number in file order is recorded as won (the game number is put back afterwards), then
// each lost number as lost; duplicates and losses of won games are rejected as usual.
void mergeRecordFile(GameController& controller, const RecordFileContents& contents);
