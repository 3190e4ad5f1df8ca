// SPDX-License-Identifier: GPL-3.0-or-later
// WAV playback of the emulated device: one voice, timed by the device clock, heard through the backend.
#include <optional>
#include <string>
#include <vector>

#include "platform/os/backend.h"
#include "platform/os/clock.h"
#include "platform/os/device.h"
#include "platform/os/sound.h"
#include "platform/os/wav.h"

namespace os {

namespace {

DWORD& soundEnd()
{
    static DWORD end = 0;
    return end;
}

bool& soundActive()
{
    static bool active = false;
    return active;
}

// Whether a sound plays at the time, delay ms from now.
bool soundPlaying(DWORD delay = 0)
{
    return soundActive() && static_cast<int32_t>(soundEnd() - (backend().now() + delay)) > 0;
}

// Starts the clip on the one voice, cutting off what plays, delay ms from now; a synchronous play
// (never delayed) waits for its end.
BOOL start(SoundClip& clip, bool async, DWORD delay = 0)
{
    clip.startsAfterMs = async ? delay : 0;
    backend().playClip(clip);
    soundActive() = true;
    soundEnd() = backend().now() + clip.startsAfterMs + clip.durationMs;
    if (!async) {
        Sleep(clip.durationMs);
        soundActive() = false;
    }
    return TRUE;
}

// The clip of a phone path, when the file is there and holds a WAV.
bool loadClip(const WCHAR* sound, SoundClip* clip)
{
    std::optional<std::string> host = hostPath(sound);
    std::vector<uint8_t> bytes;
    return host && readWholeFile(*host, &bytes) && parseWav(bytes.data(), bytes.size(), clip);
}

constexpr const WCHAR* kDefaultSound = L"\\Windows\\Default.wav";

}  // namespace

BOOL PlaySoundW(const WCHAR* sound, HANDLE, DWORD flags)
{
    if (sound == nullptr) {
        backend().stopClip();
        soundActive() = false;
        return TRUE;
    }
    if ((flags & SND_NOSTOP) != 0 && soundPlaying()) return FALSE;
    SoundClip clip;
    // A sound that cannot be played is replaced by the system's default sound, unless told not to.
    if (!loadClip(sound, &clip) && ((flags & SND_NODEFAULT) != 0 || !loadClip(kDefaultSound, &clip))) return FALSE;
    return start(clip, (flags & SND_ASYNC) != 0);
}

BOOL sndPlaySoundW(const WCHAR* sound, UINT flags, DWORD imageSize, DWORD startsAfterMs)
{
    if ((flags & SND_MEMORY) == 0) return PlaySoundW(sound, nullptr, flags | SND_FILENAME);
    const DWORD delay = (flags & SND_ASYNC) != 0 ? startsAfterMs : 0;
    if ((flags & SND_NOSTOP) != 0 && soundPlaying(delay)) return FALSE;
    const uint8_t* image = reinterpret_cast<const uint8_t*>(sound);
    if (image == nullptr) return FALSE;
    SoundClip clip;
    if (!parseWav(image, imageSize, &clip)) return FALSE;
    return start(clip, (flags & SND_ASYNC) != 0, delay);
}

}  // namespace os
