// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the PCM WAV files the game plays.
#include "platform/os/wav.h"

#include <cstring>

namespace os {

namespace {

// Walks the chunks of a RIFF image in memory and fills the clip from its format and data chunks.
// Numbers are put together byte by byte, low byte first, so alignment and the host's byte order do
// not matter. The format must come before the data, because the duration is worked out from it. A
// false answer can leave the clip partly filled.
uint32_t read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool parseWav(const uint8_t* bytes, size_t size, SoundClip* clip)
{
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        uint32_t chunkSize = read32(bytes + pos + 4);
        const uint8_t* body = bytes + pos + 8;
        size_t available = size - pos - 8;
        if (std::memcmp(bytes + pos, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return false;
            if (read16(body) != 1) return false;  // PCM only
            clip->channels = read16(body + 2);
            clip->sampleRate = read32(body + 4);
            clip->bitsPerSample = read16(body + 14);
            if (clip->channels == 0 || clip->sampleRate == 0 ||
                (clip->bitsPerSample != 8 && clip->bitsPerSample != 16)) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(bytes + pos, "data", 4) == 0) {
            if (!haveFormat) return false;
            // A data chunk that claims more than the image holds is cut to the bytes present.
            size_t count = chunkSize < available ? chunkSize : available;
            clip->samples.assign(body, body + count);
            uint64_t frameBytes = static_cast<uint64_t>(clip->channels) * (clip->bitsPerSample / 8);
            uint64_t frames = count / frameBytes;
            // Adding sampleRate - 1 rounds up: 1000 frames at 11025 Hz give 1011024 / 11025 = 91
            // ms, not 90.
            clip->durationMs = static_cast<DWORD>((frames * 1000 + clip->sampleRate - 1) / clip->sampleRate);
            return true;
        }
        if (chunkSize > available) return false;
        // Chunks start on even offsets: one of 5 bytes advances by 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    return false;
}

}  // namespace os
