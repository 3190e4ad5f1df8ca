// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as a sound file of the device; a clip it gives lies within the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/os/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    os::SoundClip clip;
    if (!os::parseWav(data, size, &clip)) return 0;
    const bool knownFormat = clip.channels > 0 && clip.sampleRate > 0 && (clip.bitsPerSample == 8 || clip.bitsPerSample == 16);
    if (!knownFormat || clip.samples.size() + 20 > size) std::abort();
    return 0;
}
