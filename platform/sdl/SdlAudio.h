// The one sound voice of the desktop: an SDL audio device fed with whole clips.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/os/backend.h"

namespace desktop {

// The clip's samples as signed 16-bit mono at the rate, or nothing for a format that cannot be converted.
std::vector<int16_t> convertClip(const os::SoundClip& clip, int rate);

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device; without one, says so in a line and playing does nothing.
    void open();
    void close();
    // Replaces what plays with the clip.
    void play(const os::SoundClip& clip);
    void stop();

private:
    bool openDevice();

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
};

}  // namespace desktop
