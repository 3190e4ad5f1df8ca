// SPDX-License-Identifier: GPL-3.0-or-later
// The four sound effects of the game, all played through playSound.
#pragma once

#include <cstdint>
#include <vector>

enum SoundKind : int32_t {
    SOUND_NONE = 0,
    SOUND_CLICK = 1,    // button click, from memory
    SOUND_FLICK = 2,    // card flick, from memory
    SOUND_REFUSAL = 3,  // the system's default sound
    SOUND_WON = 4,      // game won, played to its end
};

// Plays the sound of the kind, or nothing when sounds are off or the kind is 0.
void playSound(int32_t kind, bool soundsOn);
// Makes the two in-memory sounds, empty until their first use.
void makePreloadedSounds();

// Every sound that started playing, for the headless state.
struct SoundRecord {
    uint32_t time;
    int32_t kind;
};
const std::vector<SoundRecord>& soundLog();
