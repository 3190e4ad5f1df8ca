// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of a record file's lists into the controller's, shared by the loader and its fuzz target;
// and what a save keeps, for the shells that keep it as soon as it changes.
#pragma once

#include <cstdint>
#include <vector>

#include "game/RecordFile.h"

class GameController;

// Each won number in file order is recorded as won (the game number is put back afterwards), then
// each lost number as lost; duplicates and losses of won games are rejected as usual.
void mergeRecordFile(GameController& controller, const RecordFileContents& contents);

// What saveRecords would keep, as numbers: the settings record's eleven values as it would write
// them, the won games, and the lost games as a set (their order in memory changes without a game
// being won or lost, when the Select Game screen or a save sorts them).
void keptProgress(const GameController& controller, std::vector<int32_t>* numbers);
// Writes what saveRecords writes (the settings record, GamesWon.txt, the registry), but leaves the
// lost list in the order it has; false when a file could not be written.
bool saveKeptProgress(GameController& controller);
