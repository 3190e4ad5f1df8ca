// SPDX-License-Identifier: GPL-3.0-or-later
// Clips of any PCM format made into the desktop voice's 16-bit mono samples.
#ifdef FREECELL_HAVE_SDL

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlAudio.h"

using desktop::convertClip;

namespace {

os::SoundClip clip(uint32_t rate, uint16_t channels, uint16_t bits, std::vector<uint8_t> samples)
{
    os::SoundClip made;
    made.sampleRate = rate;
    made.channels = channels;
    made.bitsPerSample = bits;
    made.samples = std::move(samples);
    return made;
}

TEST(DesktopAudio, SixteenBitMonoAtTheDeviceRatePassesUnchanged)
{
    std::vector<int16_t> samples = convertClip(clip(22050, 1, 16, {0x34, 0x12, 0xCC, 0xED, 0x00, 0x80}), 22050);
    EXPECT_EQ(samples, (std::vector<int16_t>{0x1234, -0x1234, -0x8000}));
}

TEST(DesktopAudio, EightBitSamplesAreUnsigned)
{
    std::vector<int16_t> samples = convertClip(clip(22050, 1, 8, {128, 128, 255, 0}), 22050);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples[0], 0);
    EXPECT_GT(samples[2], 30000);
    EXPECT_LT(samples[3], -30000);
}

TEST(DesktopAudio, StereoBecomesMonoAndRatesAreConverted)
{
    std::vector<uint8_t> stereo(2 * 2 * 1000, 0);  // 1000 frames of silence
    EXPECT_EQ(convertClip(clip(22050, 2, 16, stereo), 22050).size(), 1000u);
    size_t doubled = convertClip(clip(22050, 1, 16, std::vector<uint8_t>(2000, 0)), 44100).size();
    EXPECT_NEAR(double(doubled), 2000.0, 64.0);
}

TEST(DesktopAudio, UnplayableClipsGiveNothing)
{
    EXPECT_TRUE(convertClip(clip(22050, 1, 24, {1, 2, 3}), 22050).empty());
    EXPECT_TRUE(convertClip(clip(22050, 0, 16, {1, 2}), 22050).empty());
    EXPECT_TRUE(convertClip(clip(0, 1, 16, {1, 2}), 22050).empty());
    EXPECT_TRUE(convertClip(clip(22050, 1, 16, {}), 22050).empty());
    EXPECT_TRUE(convertClip(clip(22050, 2, 16, {1, 2}), 22050).empty()) << "less than one frame";
}

// An open device has a thread that wakes every few milliseconds: it is closed after a quiet spell and
// opened again by the next clip. SDL's silent driver stands in for a sound card.
TEST(DesktopAudio, TheDeviceClosesWhenQuietAndOpensForTheNextClip)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const uint32_t rest = desktop::SdlAudio::kRestAfterMs;
    desktop::SdlAudio audio;
    audio.open(1000);
    ASSERT_TRUE(audio.deviceOpen()) << SDL_GetError();
    audio.rest(1000 + rest - 1);
    EXPECT_TRUE(audio.deviceOpen());
    audio.rest(1000 + rest);
    EXPECT_FALSE(audio.deviceOpen());

    // A clip of 500 ms: quiet from its end on.
    os::SoundClip click = clip(22050, 1, 16, std::vector<uint8_t>(2 * 11025, 0));
    click.durationMs = 500;
    audio.play(click, 20000);
    EXPECT_TRUE(audio.deviceOpen());
    audio.rest(20000 + 500 + rest - 1);
    EXPECT_TRUE(audio.deviceOpen());
    audio.rest(20000 + 500 + rest);
    EXPECT_FALSE(audio.deviceOpen());
    audio.close();
    audio.play(click, 40000);
    EXPECT_FALSE(audio.deviceOpen()) << "closed for good: clips are not played";
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

#endif  // FREECELL_HAVE_SDL
