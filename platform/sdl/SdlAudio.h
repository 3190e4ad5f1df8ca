// SPDX-License-Identifier: GPL-3.0-or-later
// The one sound voice of the desktop: an SDL audio device fed with whole clips, closed while quiet.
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

    // Starts the audio system and opens the default output device; without one, says so in a line and
    // playing does nothing. It takes tens of milliseconds, so the window shows its first frame before.
    void open(uint32_t now);
    void close();
    // Replaces what plays with the clip, opening the device again if it was closed for quiet.
    void play(const os::SoundClip& clip, uint32_t now);
    void stop();
    // Closes the device once it has been quiet for kRestAfterMs: an open device's thread wakes every
    // few milliseconds to feed it, silence or not. The audio system stays up for the next clip.
    void rest(uint32_t now);
    bool deviceOpen() const { return device_ != 0; }
    // While the device is open: when rest will close it, so that a game asleep wakes for that.
    bool closesAt(uint32_t* when) const
    {
        if (device_ == 0) return false;
        *when = quietFrom_ + kRestAfterMs;
        return true;
    }

    static constexpr uint32_t kRestAfterMs = 10000;

private:
    bool openDevice();

    bool started_ = false;  // the audio system is up
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    uint32_t quietFrom_ = 0;  // when the last clip ends
};

}  // namespace desktop
