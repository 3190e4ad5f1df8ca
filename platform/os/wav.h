// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the PCM WAV files the game plays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/os/backend.h"

namespace os {

// Reads a RIFF WAVE image with PCM samples; false for anything else. The duration is rounded up.
bool parseWav(const uint8_t* bytes, size_t size, SoundClip* clip);

}  // namespace os
