// SPDX-License-Identifier: GPL-3.0-or-later
// The committed sound effects: current with their generator, and playable short 16-bit mono clips.
#include <gtest/gtest.h>

#include "TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/wav.h"

namespace {

// Both limits are inclusive: a clip whose length equals minMs or maxMs passes.
struct SoundFileCase {
    const char* name;
    uint32_t minMs;
    uint32_t maxMs;
};

// Both tests walk this table, so an entry added here is compared with the generator's output and
// also checked as a clip.
constexpr SoundFileCase kSoundFiles[] = {
    {"VantrelWorks_ButtonClick.wav", 25, 40},
    {"VantrelWorks_Cardflick.wav", 60, 110},
    {"VantrelWorks_GameWon.wav", 1200, 1800},
    {"Default.wav", 150, 250},
};

const std::string kDataDir = FREECELL_SOURCE_DIR "/data";

// A file that cannot be opened gives an empty vector, not an error, so callers must treat empty as
// failure.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Joins two bytes, low byte first, into a signed sample: 0x00 then 0xFF gives 0xFF00, which is
// -256. The index counts samples, not bytes, and must be below half the byte count.
int16_t sampleAt(const os::SoundClip& clip, size_t index)
{
    return static_cast<int16_t>(clip.samples[2 * index] | (clip.samples[2 * index + 1] << 8));
}


}  // namespace

TEST(SoundFiles, CommittedFilesMatchTheGenerator)
{
#ifndef FREECELL_MAKE_SOUNDS
    GTEST_SKIP() << "the make_sounds tool is not part of this build";
#else
    testing_support::TemporaryFolder folder("freecell_sounds");
    ASSERT_FALSE(folder.path().empty());
    // The single quotes keep a path with spaces as one shell argument.
    const std::string command = std::string("'") + FREECELL_MAKE_SOUNDS + "' '" + folder.path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const SoundFileCase& sound : kSoundFiles) {
        std::vector<uint8_t> made = readBytes(folder.path() + "/" + sound.name);
        std::vector<uint8_t> committed = readBytes(kDataDir + "/" + sound.name);
        // Without this stop, a file missing on both sides would compare as equal, since both reads
        // would be empty.
        ASSERT_FALSE(made.empty()) << sound.name << " was not written";
        EXPECT_TRUE(made == committed) << "data/" << sound.name
                                       << " is stale: re-run `make_sounds data` from the source folder and commit it";
    }
#endif
}

class CommittedSound : public testing::TestWithParam<SoundFileCase> {};

TEST_P(CommittedSound, IsAShortQuietMonoClip)
{
    const SoundFileCase& sound = GetParam();
    std::vector<uint8_t> bytes = readBytes(kDataDir + "/" + sound.name);
    os::SoundClip clip;
    ASSERT_TRUE(os::parseWav(bytes.data(), bytes.size(), &clip)) << sound.name;
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.bitsPerSample, 16);
    EXPECT_EQ(clip.sampleRate, 22050u);
    EXPECT_GE(clip.durationMs, sound.minMs);
    EXPECT_LE(clip.durationMs, sound.maxMs);

    const size_t count = clip.samples.size() / 2;
    // Guards the reads of the first sample and of count - 1 below, which would wrap round at zero.
    ASSERT_GT(count, 0u);
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        int magnitude = std::abs(static_cast<int>(sampleAt(clip, i)));
        if (magnitude > peak) peak = magnitude;
    }
    EXPECT_LT(peak, 32000) << "a sample reaches full scale";
    EXPECT_GT(peak, 8000) << "the sound is barely audible";
    // Faded in and out: no step at either end.
    EXPECT_LT(std::abs(static_cast<int>(sampleAt(clip, 0))), 64);
    EXPECT_LT(std::abs(static_cast<int>(sampleAt(clip, count - 1))), 64);
}

// GoogleTest wants unique test names of letters and digits, so the extension and underscores go:
// "VantrelWorks_Cardflick.wav" becomes "VantrelWorksCardflick".
INSTANTIATE_TEST_SUITE_P(All, CommittedSound, testing::ValuesIn(kSoundFiles),
                         [](const testing::TestParamInfo<SoundFileCase>& info) {
                             std::string name = info.param.name;
                             std::string id;
                             for (char c : name.substr(0, name.find('.'))) {
                                 if (c != '_') id += c;
                             }
                             return id;
                         });
