// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record, mirrored value by value in the registry, and its store.
#pragma once

#include <cstdint>

struct Settings {
    int32_t MinorVersion;
    int32_t MajorVersion;
    int32_t CardBack;
    int32_t AnimationSpeed;
    int32_t SoundsOn;
    int32_t AutoplayHomecells;
    int32_t LongestStreak;
    int32_t CurrentStreak;
    int32_t GamesPlayed;
    int32_t GamesWon;
    int32_t GameNum;
};

// The one record, made by the start-up's opening of the store and kept until the program ends.
extern Settings* settings;

// Whether the game's key is there to read (a first run finds none).
bool settingsKeyExists();
// Writes the eleven values in their order; true when all were written.
bool saveSettings(const Settings& record);
// Reads the eleven values in their order; false at the first missing or ill-fitting value.
bool readSettings(Settings& record);
// Removes the key with its values.
void eraseSettings();
// The record of a first run: the version 1.1 and the default options, a fresh game number.
void fillBaseline(Settings& record);
