// SPDX-License-Identifier: GPL-3.0-or-later
// Sound output: clips converted to the device's format and queued on one SDL audio device.
#include "platform/sdl/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace desktop {

namespace {

// The rate of the game's own sounds; SDL converts for a device that wants another.
constexpr int kPreferredRate = 22050;

SDL_AudioFormat sampleFormat(uint16_t bitsPerSample)
{
    return bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;  // WAV's 8-bit samples are unsigned
}

// The sound libraries below SDL print their own complaints, line after line, when there is no
// device; while the device is sought they go nowhere, and the game says it in one line of its own.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::vector<int16_t> convertClip(const os::SoundClip& clip, int rate)
{
    if ((clip.bitsPerSample != 8 && clip.bitsPerSample != 16) || clip.channels == 0 || clip.channels > 8 ||
        clip.sampleRate == 0 || clip.sampleRate > 384000 || clip.samples.empty()) {
        return {};
    }
    size_t frameBytes = size_t(clip.channels) * (clip.bitsPerSample / 8);
    size_t length = clip.samples.size() / frameBytes * frameBytes;
    if (length == 0) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sampleFormat(clip.bitsPerSample), static_cast<Uint8>(clip.channels),
                          static_cast<int>(clip.sampleRate), AUDIO_S16SYS, 1, rate) < 0) {
        return {};
    }
    std::vector<uint8_t> work(length * static_cast<size_t>(cvt.len_mult));
    std::copy(clip.samples.begin(), clip.samples.begin() + static_cast<std::ptrdiff_t>(length), work.begin());
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> samples(converted / 2);
    std::memcpy(samples.data(), work.data(), samples.size() * 2);
    return samples;
}

SdlAudio::~SdlAudio() { close(); }

void SdlAudio::open(uint32_t now)
{
    if (started_) return;
    {
        QuietStandardError quiet;
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    quietFrom_ = now;
    // No device now, none later: a machine without sound is not asked again at every clip.
    if (!started_ || !openDevice()) {
        close();
        std::fputs("freecell: no sound device, playing silently\n", stderr);
    }
}

bool SdlAudio::openDevice()
{
    QuietStandardError quiet;
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // short buffers: a click must sound with the key
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    rate_ = obtained.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close()
{
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

void SdlAudio::play(const os::SoundClip& clip, uint32_t now)
{
    if (!started_) return;
    if (device_ == 0 && !openDevice()) {
        close();  // the sound went away: not asked again at every clip
        std::fputs("freecell: the sound device went away, playing silently\n", stderr);
        return;
    }
    SDL_ClearQueuedAudio(device_);
    std::vector<int16_t> samples = convertClip(clip, rate_);
    if (samples.empty()) return;
    // A sound that starts late is silence until then.
    samples.insert(samples.begin(), size_t(rate_) * clip.startsAfterMs / 1000, int16_t(0));
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    quietFrom_ = now + clip.startsAfterMs + clip.durationMs;
}

void SdlAudio::stop()
{
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

void SdlAudio::rest(uint32_t now)
{
    if (device_ == 0 || static_cast<int32_t>(now - quietFrom_) < static_cast<int32_t>(kRestAfterMs)) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace desktop
