// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects: the wait before each sound, the one voice and its give-way rule (also for a sound
// that starts later), the sounds kept in memory, the system's default sound, the synchronous game-won
// sound and sounds turned off.
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardBuilder.h"
#include "platform/os/device.h"
#include "platform/os/sound.h"
#include "platform/os/wav.h"
#include "store/InstallFolder.h"

using namespace testing_support;

namespace {

// Cuts each wide character to one byte, which holds for ASCII paths only.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A file of the device moved aside for the life of the object.
class MissingFile {
public:
    // The file must exist: the rename throws when there is nothing to move.
    explicit MissingFile(const std::string& phonePath) : path(*os::hostPath(phonePath)), aside(path + ".aside")
    {
        std::filesystem::rename(path, aside);
    }
    // Puts the file back however the scope ends, a failed ASSERT included, so later tests find it.
    ~MissingFile() { std::filesystem::rename(aside, path); }

private:
    // Declared before aside, whose initializer reads it.
    std::string path;
    std::string aside;
};

std::string installed(const char* name) { return narrow(installFolder) + "\\" + name; }

class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        useGameplayDevice();
        // There is one voice, so a sound left over from another test could make the first click
        // give way.
        letSoundsEnd();
    }

    // Plays the sound and answers the kinds that started, with the time the call took.
    std::vector<int32_t> play(int32_t kind, bool on = true, uint32_t* took = nullptr)
    {
        size_t mark = soundMark();
        uint32_t start = os::GetTickCount();
        playSound(kind, on);
        if (took != nullptr) *took = os::GetTickCount() - start;
        // Guards the index, as a sound that was dropped or turned off adds no entry. A sound that
        // did start has its time checked in every test that plays through here.
        if (soundLog().size() > mark) {
            EXPECT_EQ(soundLog()[mark].time, start + 40) << "heard after the wait";
        }
        return soundsSince(mark);
    }
};

TEST_F(SoundEffects, EverySoundWaitsFortyMillisecondsAndTheWinPlaysToItsEnd)
{
    // The win is synchronous, so its call lasts the wait and the whole sound, 40 + 1600 = 1640 ms;
    // the others return once started. A sound turned off, or none, skips even the wait.
    const struct {
        int32_t kind;
        bool on;
        uint32_t took;
        bool heard;
    } cases[] = {
        {SOUND_CLICK, true, 40, true},   {SOUND_FLICK, true, 40, true},      {SOUND_REFUSAL, true, 40, true},
        {SOUND_WON, true, 40 + 1600, true}, {SOUND_NONE, true, 0, false},   {SOUND_CLICK, false, 0, false},
        {SOUND_FLICK, false, 0, false},  {SOUND_REFUSAL, false, 0, false},  {SOUND_WON, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.on ? " on" : " off"));
        // Keeps the sound of the row before from playing into this one.
        letSoundsEnd();
        uint32_t took = 0;
        auto heard = play(c.kind, c.on, &took);
        EXPECT_EQ(took, c.took);
        EXPECT_EQ(heard, c.heard ? std::vector<int32_t>{c.kind} : std::vector<int32_t>{});
    }
}

TEST_F(SoundEffects, AClickGivesWayToAFlickStillPlaying)
{
    EXPECT_EQ(play(SOUND_FLICK), std::vector<int32_t>{SOUND_FLICK});
    EXPECT_TRUE(play(SOUND_CLICK).empty()) << "40 ms into a 90 ms flick: dropped, not queued";
    // The next click comes after the dropped one's 40 ms, these 20 and its own wait of 40: 100 ms
    // after the start of the 90 ms flick.
    os::Sleep(20);
    EXPECT_EQ(play(SOUND_CLICK), std::vector<int32_t>{SOUND_CLICK}) << "the flick has ended";
    // The refusal does not give way.
    play(SOUND_FLICK);
    // Arrives 40 ms into the flick, just where the click above was dropped.
    EXPECT_EQ(play(SOUND_REFUSAL), std::vector<int32_t>{SOUND_REFUSAL});
}

// A sound handed over to start later (a click where the picture is not held back for its wait) is
// judged as of its start: it gives way to a sound still playing then, and holds the voice to its end.
TEST_F(SoundEffects, ASoundThatStartsLaterGivesWayAsOfItsStart)
{
    std::vector<uint8_t> click, flick;
    ASSERT_TRUE(os::readWholeFile(*os::hostPath(installed("VantrelWorks_ButtonClick.wav")), &click));
    ASSERT_TRUE(os::readWholeFile(*os::hostPath(installed("VantrelWorks_Cardflick.wav")), &flick));
    os::SoundClip flickClip;
    ASSERT_TRUE(os::parseWav(flick.data(), flick.size(), &flickClip));
    ASSERT_GT(flickClip.durationMs, 45u);
    const auto* image = reinterpret_cast<const os::WCHAR*>(click.data());
    const os::UINT flags = os::SND_MEMORY | os::SND_ASYNC | os::SND_NOSTOP;
    const os::DWORD size = static_cast<os::DWORD>(click.size());
    ASSERT_EQ(play(SOUND_FLICK), std::vector<int32_t>{SOUND_FLICK});  // the flick plays from now
    EXPECT_FALSE(os::sndPlaySoundW(image, flags, size, 40)) << "it would start 40 ms into the flick";
    os::Sleep(flickClip.durationMs - 45);
    EXPECT_FALSE(os::sndPlaySoundW(image, flags, size, 40)) << "it would start 5 ms before the flick ends";
    os::Sleep(5);
    EXPECT_TRUE(os::sndPlaySoundW(image, flags, size, 40)) << "it starts as the flick ends";
    EXPECT_FALSE(os::sndPlaySoundW(image, flags, size)) << "the voice is the late click's until its end";
}

TEST_F(SoundEffects, TheRefusalIsTheSystemsDefaultSound)
{
    MissingFile gone("\\Windows\\Default.wav");
    EXPECT_TRUE(play(SOUND_REFUSAL).empty());
}

TEST_F(SoundEffects, TheSystemPlaysItsDefaultForAMissingFileUnlessToldNot)
{
    const wchar_t* missing = L"\\Windows\\NoSuchSound.wav";
    // The click that follows is a probe: it gives way to a playing sound, so hearing it means the
    // voice was free.
    EXPECT_FALSE(os::PlaySoundW(missing, nullptr, os::SND_FILENAME | os::SND_ASYNC | os::SND_NODEFAULT));
    EXPECT_EQ(play(SOUND_CLICK), std::vector<int32_t>{SOUND_CLICK}) << "nothing was playing";
    // The first probe has to end, so that the second can be dropped only because of the default
    // sound.
    letSoundsEnd();
    EXPECT_TRUE(os::PlaySoundW(missing, nullptr, os::SND_FILENAME | os::SND_ASYNC));
    EXPECT_TRUE(play(SOUND_CLICK).empty()) << "the default sound plays on";
}

TEST_F(SoundEffects, SoundsInMemoryAreLoadedOnceAndRetriedAfterAFailure)
{
    // The click must not be in memory yet, or it would play despite its missing file.
    makePreloadedSounds();
    {
        // The inner scope puts the file back before the retry.
        MissingFile gone(installed("VantrelWorks_ButtonClick.wav"));
        uint32_t took = 0;
        EXPECT_TRUE(play(SOUND_CLICK, true, &took).empty());
        EXPECT_EQ(took, 40u);
    }
    EXPECT_EQ(play(SOUND_CLICK), std::vector<int32_t>{SOUND_CLICK}) << "tried again and loaded";
    letSoundsEnd();
    MissingFile goneAgain(installed("VantrelWorks_ButtonClick.wav"));
    EXPECT_EQ(play(SOUND_CLICK), std::vector<int32_t>{SOUND_CLICK}) << "played from memory";
}

TEST_F(SoundEffects, AWinWithoutItsSoundFileStillShowsTheMessageSilently)
{
    MissingFile gone(installed("VantrelWorks_GameWon.wav"));
    BoardBuilder().allHomeBut("KH").freeCell(2, "KH").apply();
    size_t sounds = soundMark();
    size_t messages = messageMark();
    ASSERT_TRUE(controller().addMove(rules::MoveRequest{rules::MoveKind::FreeCellToHomeCell, 2, 1}));
    ASSERT_EQ(controller().screenState, GameWon);
    auto shown = messagesSince(messages);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You Won!");
    EXPECT_EQ(soundsSince(sounds), std::vector<int32_t>{SOUND_FLICK}) << "no game-won sound, no default sound";
}

}  // namespace
