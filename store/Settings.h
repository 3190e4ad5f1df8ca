// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record, mirrored value by value in the registry, and its store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace os {
class Hive;
}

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

// The recovery of a store that cannot be read whole: the key is erased and written anew with every
// value that can still be read (from the key, from the values of a damaged hive whose key line was
// lost, then from the older hive given, such as a damaged copy kept beside) and the baseline for
// the rest; a missing count of games played is taken as at least the games won. Answers the names
// of the values that took the baseline.
std::vector<std::string> recoverSettings(Settings& record, os::Hive* older = nullptr);
// Whether the damaged hive holds values of the store whose key line was lost.
bool straySettingsFound();
