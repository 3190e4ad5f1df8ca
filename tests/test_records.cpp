// SPDX-License-Identifier: GPL-3.0-or-later
// The game records: the won and lost lists, their packed entries, GamesWon.txt, and the options and
// statistics taken over from the settings record and handed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "GameFixture.h"
#include "PersistenceSupport.h"
#include "game/LostEntry.h"
#include "game/RecordFile.h"
#include "lib/quickSort.h"
#include "platform/os/backend.h"
#include "store/Settings.h"

using namespace testing_support;

namespace {

// Drives the shared game controller through wins, losses, loads and saves, and checks that the
// lists in memory, the record file and the stored settings agree. The controller outlives each
// test, so SetUp empties both lists, restarts the loss sequence and fills the settings with a
// baseline, on a new scratch device. A load takes options and statistics from the settings record
// but merges the file's lists into those in memory, and then saves. A test that plays a restart
// must therefore empty the lists itself before it loads.
class Records : public ::testing::Test {
protected:
    void SetUp() override
    {
        bootGameOnce();
        device = std::make_unique<ScratchDevice>();
        GameController& gc = controller();
        // A size of 0 empties a list. The sequence must go back with it, or the first loss of a
        // test would not get age 0.
        gc.records.wonGames.iSize = 0;
        gc.records.lostGames.iSize = 0;
        gc.records.lossSequence = 0;
        fillBaseline(*settings);
        settings->GameNum = 4242;
    }
    void TearDown() override { device.reset(); }

    // The controller's own game number is put back after the win, so a test can win any game
    // without changing the number that the next save stores.
    static void win(int32_t number)
    {
        GameController& gc = controller();
        int32_t current = gc.state.gameNumber;
        gc.state.gameNumber = number;
        gc.records.recordWin(gc.state.gameNumber);
        gc.state.gameNumber = current;
    }
    // Copies only the first iSize elements, the live part of the storage. The result is a snapshot
    // that later changes to the list do not touch.
    static std::vector<int32_t> won()
    {
        const GVector<int>& list = controller().records.wonGames;
        return std::vector<int32_t>(list.storage, list.storage + list.iSize);
    }
    // Gives the packed entries, age included, for tests that check the sequence; lost() is for
    // those that check only numbers and their order.
    static std::vector<int32_t> lostEntries()
    {
        const GVector<int>& list = controller().records.lostGames;
        return std::vector<int32_t>(list.storage, list.storage + list.iSize);
    }
    static std::vector<int32_t> lost()
    {
        std::vector<int32_t> numbers = lostEntries();
        for (int32_t& entry : numbers) entry = lostGameNumber(entry);
        return numbers;
    }
    // Reads the device's hive and not the settings record in memory, so it shows what a save has
    // really stored.
    StoredKey storedSettings() const { return storedKey(device->hive(), kSettingsKey); }

    std::unique_ptr<ScratchDevice> device;
};

TEST_F(Records, WinsStayAscendingAndUniqueAndLeaveTheLostList)
{
    win(9);
    win(3);
    win(7);
    EXPECT_EQ(won(), (std::vector<int32_t>{3, 7, 9}));
    // A second win of the same game must leave the list as it is, without a second 7.
    win(7);
    EXPECT_EQ(won(), (std::vector<int32_t>{3, 7, 9}));

    controller().recordLoss(9);  // already won
    EXPECT_TRUE(lost().empty());
    controller().recordLoss(12);
    controller().recordLoss(14);
    controller().recordLoss(16);
    // 14 lies in the middle of the lost list: winning it closes the gap, and 12 and 16 keep their
    // order.
    win(14);
    EXPECT_EQ(lost(), (std::vector<int32_t>{12, 16}));
    EXPECT_EQ(won(), (std::vector<int32_t>{3, 7, 9, 14}));
}

TEST_F(Records, LossesArePackedWithTheirSequence)
{
    GameController& gc = controller();
    gc.recordLoss(100);
    gc.recordLoss(7);
    gc.recordLoss(250);
    gc.recordLoss(7);  // a duplicate takes no sequence number
    // An entry is the number times 512 plus the age, so game 250, the third loss, becomes 128002.
    // The second loss of 7 changes neither its entry nor the sequence, which stands at 3, the age
    // of the next loss.
    EXPECT_EQ(lostEntries(), (std::vector<int32_t>{100 * 512, 7 * 512 + 1, 250 * 512 + 2}));
    EXPECT_EQ(gc.records.lossSequence, 3);
}

TEST(LostEntry, PackingIsDefinedForEveryNumber)
{
    // The entry is -5 * 512 + 3 = -2557. Division that rounds toward zero would give -4, so
    // unpacking has to round down.
    static_assert(lostGameNumber(packLostEntry(-5, 3)) == -5, "negative numbers unpack with their sign");
    static_assert(lostEntryAge(packLostEntry(-5, 3)) == 3, "the age sits in the low bits");
    static_assert(packLostEntry(999999, 511) == 999999 * 512 + 511, "the layout of a game number");
    // Nine bits of age leave 23 signed bits for the number, from -4194304 to 4194303. The list has
    // both ends of that range, the first number above it and the extremes of the type.
    const int32_t numbers[] = {0, 1, 999999, -1, -5, (1 << 22) - 1, -(1 << 22), 1 << 22, INT32_MAX, INT32_MIN};
    for (int32_t number : numbers) {
        for (int32_t age : {0, 1, 511}) {
            int32_t entry = packLostEntry(number, age);
            EXPECT_EQ(lostEntryAge(entry), age) << number;
            // A number outside the range cannot come back as it was; what comes back is what
            // storableLostNumber gives for it. The age must be intact even then.
            EXPECT_EQ(lostGameNumber(entry), storableLostNumber(number)) << number;
            bool fits = number >= -(1 << 22) && number < (1 << 22);
            if (fits) {
                // Checked against the number itself, since the check above would also pass if
                // storableLostNumber altered a number that fits.
                EXPECT_EQ(lostGameNumber(entry), number);
            }
        }
    }
}

TEST(RecordFile, CountsAreNeverTrusted)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<int32_t> won;
        std::vector<int32_t> lost;
        bool complete;
    };
    auto with = [](std::vector<uint8_t> bytes, size_t extra) {
        bytes.resize(bytes.size() + extra, 0xAB);
        return bytes;
    };
    // A file is the won count, the lost count, the won numbers and then the lost ones, each a
    // 32-bit word: {2, 1, 5, 1, 5} is the wins 5 and 1 and the loss 5. The counts 0x40000000 and
    // 0x40000001 times four bytes wrap to 0 and 4 in 32 bits, so a size check on the wrapped
    // product would let them through. In the last case 1000000 is dropped, being one past the
    // highest game number.
    const Case cases[] = {
        {"no bytes", {}, {}, {}, false},
        {"short header", std::vector<uint8_t>(7, 0), {}, {}, false},
        {"empty lists", words({0, 0}), {}, {}, true},
        {"both sections", words({2, 1, 5, 1, 5}), {5, 1}, {5}, true},
        {"negative counts are empty", words({-3, -1}), {}, {}, true},
        {"won count past the file", words({3, 0, 1, 2}), {}, {}, false},
        {"huge won count", words({INT32_MAX, 0}), {}, {}, false},
        {"won count whose byte size wraps to 0", words({0x40000000, 0}), {}, {}, false},
        {"won count whose byte size wraps to 4", words({0x40000001, 0, 77}), {}, {}, false},
        // The losses that are there are kept: they lie after the whole won section.
        {"huge lost count", words({1, INT32_MAX, 8}), {8}, {}, false},
        {"short lost section", words({1, 2, 8, 9}), {8}, {9}, false},
        {"trailing bytes are ignored", with(words({1, 0, 8}), 3), {8}, {}, true},
        {"numbers that are no game number are dropped", words({3, 2, 5, -5, 99999999, 1000000, 7}), {5}, {7}, true},
    };
    for (const Case& c : cases) {
        RecordFileContents contents = parseRecordFile(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(contents.won, c.won) << c.name;
        EXPECT_EQ(contents.lost, c.lost) << c.name;
        // This asks only whether every counted record was there. Trailing bytes and dropped
        // numbers leave a file complete, though it is not whole.
        EXPECT_EQ(contents.complete, c.complete) << c.name;
        // Only a file of exactly its records, every one a game number, is whole; any other says why.
        const bool whole = std::string(c.name) == "empty lists" || std::string(c.name) == "both sections" ||
                           std::string(c.name) == "negative counts are empty";
        EXPECT_EQ(contents.wholeFile, whole) << c.name;
        EXPECT_EQ(contents.damage.empty(), whole) << c.name << ": " << contents.damage;
    }
}

TEST_F(Records, FileOrderOfWinsDoesNotMatterAndLossesOfWonGamesAreRejected)
{
    // Game 5 stands in both sections. The win counts, so the loss is not taken over.
    device->setRecords(recordFile({5, 1}, {5}));
    controller().loadRecords();
    EXPECT_EQ(won(), (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(lost().empty());
    // The save that ends the load rewrites the file from memory.
    EXPECT_EQ(device->records(), recordFile({1, 5}, {}));
}

TEST_F(Records, LoadingTheSameFileAgainAddsNothing)
{
    device->setRecords(recordFile({40, 12}, {7, 3, 90}));
    controller().loadRecords();
    // The losses from the file take the ages 0, 1, 2 in file order.
    EXPECT_EQ(lostEntries(), (std::vector<int32_t>{7 * 512, 3 * 512 + 1, 90 * 512 + 2}));
    // The lists still hold everything from the first load, so this one meets only duplicates. They
    // must neither lengthen the lists nor change the order of the losses.
    controller().loadRecords();
    EXPECT_EQ(won(), (std::vector<int32_t>{12, 40}));
    EXPECT_EQ(lost(), (std::vector<int32_t>{7, 3, 90}));
    EXPECT_EQ(device->records(), recordFile({12, 40}, {7, 3, 90}));
}

TEST_F(Records, ADamagedFileMergesNothingItCannotTrust)
{
    win(3);
    controller().recordLoss(6);
    // With such a won count nobody can tell where the losses begin, so the 11 must not be taken
    // for one.
    device->setRecords(words({INT32_MAX, 1, 11}));  // a header far larger than the file
    controller().loadRecords();
    EXPECT_EQ(won(), (std::vector<int32_t>{3}));
    // The save at the end of the load replaces the damaged file with what memory holds.
    EXPECT_EQ(device->records(), recordFile({3}, {6}));

    device->setRecords(words({1, 2, 20, 21}));  // whole won section, short lost section: 21 is still there
    controller().loadRecords();
    EXPECT_EQ(won(), (std::vector<int32_t>{3, 20}));
    // The loss from the file comes after 6, which was in memory before it, and so counts as the
    // newer one.
    EXPECT_EQ(lost(), (std::vector<int32_t>{6, 21}));
}

TEST_F(Records, TheEmptyFileIsEightBytes)
{
    device->setRecords(recordFile({}, {}));
    controller().loadRecords();
    EXPECT_TRUE(won().empty());
    EXPECT_TRUE(lost().empty());
    // Two counts of 0, four bytes each, and no numbers.
    EXPECT_EQ(device->records(), std::vector<uint8_t>(8, 0));
}

TEST_F(Records, SaveWritesTheLostListInItsOrderAndLeavesItSortedByAge)
{
    GameController& gc = controller();
    win(5);
    win(1);
    gc.recordLoss(30);
    gc.recordLoss(10);
    gc.recordLoss(20);
    // The Select Game screen sorts by game number.
    quickSort(gc.records.lostGames.storage, 0, gc.records.lostGames.iSize - 1, byGameNumber);
    // The list stands at 10, 20, 30 when the save begins, and the file takes it in that order.
    // Only memory is sorted by age again, back to 30, 10, 20, the order in which the games were
    // lost.
    ASSERT_TRUE(gc.saveRecords());
    EXPECT_EQ(device->records(), words({2, 3, 1, 5, 10, 20, 30}));
    EXPECT_EQ(lost(), (std::vector<int32_t>{30, 10, 20}));
}

TEST_F(Records, SettingsAreRepairedOnTheWayInAndTheRepairsAreStored)
{
    struct Case {
        // The first four are what the settings hold before the load, the other four what both the
        // controller and the registry must hold after it.
        int32_t played, wonCount, longest, current;
        int32_t wantPlayed, wantWon, wantLongest, wantCurrent;
    };
    // The phone took every count above 998 for damage, so that its 999th game wiped the statistics:
    // a count is damage only where no play can have made it.
    const Case cases[] = {
        {999, 0, 0, 0, 999, 0, 0, 0},
        {5, 6, 0, 0, 5, 0, 0, 0},  // more won than played
        {998, 998, 7, 3, 998, 998, 7, 3},
        {999, 999, 0, 0, 999, 999, 0, 0},
        {123456, 54321, 700, 12, 123456, 54321, 700, 12},
        {999999999, 1, 0, 0, 999999999, 1, 0, 0},
        {1000000000, 500, 0, 0, 0, 500, 0, 0},  // more than a lifetime: won is compared with played as stored
        {INT32_MAX, 3, INT32_MAX, INT32_MAX, 0, 3, 0, 0},
        {-1, -2, -4, -1, 0, 0, 0, 0},
    };
    GameController& gc = controller();
    for (const Case& c : cases) {
        settings->GamesPlayed = c.played;
        settings->GamesWon = c.wonCount;
        settings->LongestStreak = c.longest;
        settings->CurrentStreak = c.current;
        gc.loadRecords();
        EXPECT_EQ(gc.gamesPlayed, c.wantPlayed) << c.played << "/" << c.wonCount;
        EXPECT_EQ(gc.gamesWon, c.wantWon) << c.played << "/" << c.wonCount;
        EXPECT_EQ(gc.longestStreak, c.wantLongest);
        EXPECT_EQ(gc.currentStreak, c.wantCurrent);
        StoredKey stored = storedSettings();
        // The load ends with a save, so the repaired values are in the registry without a further
        // call.
        EXPECT_EQ(stored.dwords["GamesPlayed"], c.wantPlayed);
        EXPECT_EQ(stored.dwords["GamesWon"], c.wantWon);
        EXPECT_EQ(stored.dwords["LongestStreak"], c.wantLongest);
        EXPECT_EQ(stored.dwords["CurrentStreak"], c.wantCurrent);
    }
}

TEST_F(Records, OptionsAreClampedOnTheWayIn)
{
    struct Case {
        int32_t cardBack, speed, sounds, autoplay;
        int32_t wantCardBack, wantSpeed;
        bool wantSounds, wantAutoplay;
    };
    // The card back is held to 0 to 8 and the speed to 0 to 10. A switch is on only when it is
    // exactly 1: both 2 and -1 read as off.
    const Case cases[] = {
        {0, 7, 1, 1, 0, 7, true, true},
        {12, 11, 0, 2, 8, 10, false, false},
        {-3, -1, 2, 0, 0, 0, false, false},
        {INT32_MIN, INT32_MAX, -1, 1, 0, 10, false, true},
    };
    GameController& gc = controller();
    for (const Case& c : cases) {
        settings->CardBack = c.cardBack;
        settings->AnimationSpeed = c.speed;
        settings->SoundsOn = c.sounds;
        settings->AutoplayHomecells = c.autoplay;
        gc.loadRecords();
        EXPECT_EQ(gc.cardBackChoice, c.wantCardBack) << c.cardBack;
        // The card back goes to two places, the chosen option and the theme being drawn, and they
        // must agree after a load.
        EXPECT_EQ(controller().view.currentTheme, c.wantCardBack) << c.cardBack;
        EXPECT_EQ(gc.animationSpeed, c.wantSpeed) << c.speed;
        EXPECT_EQ(gc.soundsOn, c.wantSounds) << c.sounds;
        EXPECT_EQ(gc.state.autoplay, c.wantAutoplay) << c.autoplay;
        StoredKey stored = storedSettings();
        EXPECT_EQ(stored.dwords["CardBack"], c.wantCardBack);
        EXPECT_EQ(stored.dwords["AnimationSpeed"], c.wantSpeed);
        EXPECT_EQ(stored.dwords["SoundsOn"], c.wantSounds ? 1 : 0);
        EXPECT_EQ(stored.dwords["AutoplayHomecells"], c.wantAutoplay ? 1 : 0);
    }
}

TEST_F(Records, TheGameNumberIsTakenUnchecked)
{
    // Unlike the counts and the options, the number is neither clamped nor reset: -4 reaches the
    // game and goes back to the registry as -4.
    for (int32_t number : {0, 999999, 1234567, -4, INT32_MIN}) {
        settings->GameNum = number;
        controller().loadRecords();
        EXPECT_EQ(controller().state.gameNumber, number);
        EXPECT_EQ(storedSettings().dwords["GameNum"], number);
    }
}

TEST_F(Records, EverythingSurvivesASaveAndARestart)
{
    GameController& gc = controller();
    // The load has to come before the changes below, which it would overwrite with the baseline.
    gc.loadRecords();
    gc.longestStreak = 7;
    gc.currentStreak = 3;
    gc.gamesWon = 20;
    gc.gamesPlayed = 999;  // past the phone's 998: kept
    gc.animationSpeed = 2;
    gc.soundsOn = false;
    gc.state.autoplay = false;
    // Only the theme in the view is changed. That cardBackChoice is 4 after the restart shows that
    // the save takes the card back from the view.
    controller().view.currentTheme = 4;
    gc.state.gameNumber = 31337;
    win(8);
    gc.recordLoss(21);
    gc.recordLoss(2);
    ASSERT_TRUE(gc.saveRecords());

    // A new start: the record comes from the registry, the lists from the file only.
    device->reopen();
    *settings = Settings{};
    // This must come before loadRecords, which takes the options and statistics from the settings
    // record and not from the registry.
    ASSERT_TRUE(readSettings(*settings));
    // The controller lives on through this restart. With its lists left in place, the merge would
    // hide a file that had lost its entries.
    gc.records.wonGames.iSize = 0;
    gc.records.lostGames.iSize = 0;
    gc.records.lossSequence = 0;
    gc.loadRecords();
    EXPECT_EQ(gc.longestStreak, 7);
    EXPECT_EQ(gc.currentStreak, 3);
    EXPECT_EQ(gc.gamesPlayed, 999);
    EXPECT_EQ(gc.gamesWon, 20);
    EXPECT_EQ(gc.animationSpeed, 2);
    EXPECT_FALSE(gc.soundsOn);
    EXPECT_FALSE(gc.state.autoplay);
    EXPECT_EQ(gc.cardBackChoice, 4);
    EXPECT_EQ(gc.state.gameNumber, 31337);
    EXPECT_EQ(won(), (std::vector<int32_t>{8}));
    // The ages are given anew in file order: 21 gets 0 and 2 gets 1.
    EXPECT_EQ(lostEntries(), (std::vector<int32_t>{21 * 512, 2 * 512 + 1}));
}

TEST_F(Records, TrimmingDropsTheOldestAndPutsTheNewestFirst)
{
    GameController& gc = controller();
    for (int32_t number : {1, 2, 3, 4}) gc.recordLoss(number);
    quickSort(gc.records.lostGames.storage, 0, gc.records.lostGames.iSize - 1, byGameNumber);
    // The list is now 4, 2, 3, 1, with the oldest loss at the end, so the trim has to find it by
    // its age and not by its place.
    std::swap(gc.records.lostGames.storage[0], gc.records.lostGames.storage[3]);
    gc.records.trimLostGames();
    EXPECT_EQ(lost(), (std::vector<int32_t>{4, 2, 3}));
    gc.records.lostGames.iSize = 0;
    gc.records.trimLostGames();  // nothing to drop
    EXPECT_TRUE(lost().empty());
}

TEST_F(Records, TheLossSequenceNeverSpillsIntoTheGameNumber)
{
    GameController& gc = controller();
    // Some losses, the oldest of them trimmed, then more than the nine bits can count.
    std::vector<int32_t> recorded;
    // These losses take the ages 0 to 299. After a hundred trims 200 are left, and 300 more would
    // bring a plain count to 600, past the 511 that nine bits hold, so the ages have to be
    // renumbered on the way.
    for (int32_t number = 1000; number < 1300; ++number) {
        gc.recordLoss(number);
        recorded.push_back(number);
    }
    for (int i = 0; i < 100; ++i) gc.records.trimLostGames();
    // Each trim drops the oldest loss, so a hundred trims match the first hundred numbers
    // recorded.
    recorded.erase(recorded.begin(), recorded.begin() + 100);
    for (int32_t number = 2000; number < 2300; ++number) {
        gc.recordLoss(number);
        recorded.push_back(number);
        ASSERT_GE(gc.records.lossSequence, 0);
        // The sequence is the age of the next loss, so between two losses it may stand at 512, one
        // past the largest age.
        ASSERT_LE(gc.records.lossSequence, 512);
    }
    // Sorted by age, the list gives the numbers in the order they were lost.
    std::vector<int32_t> entries = lostEntries();
    // Sorts a copy, since trimming and renumbering need not leave the list itself in order of age.
    quickSort(entries.data(), 0, static_cast<int32_t>(entries.size()) - 1, byRecency);
    std::vector<int32_t> byAge;
    for (int32_t entry : entries) byAge.push_back(lostGameNumber(entry));
    EXPECT_EQ(byAge, recorded);
}

TEST_F(Records, BeyondFiveHundredElevenLossesTheNewestKeepTheirOrder)
{
    GameController& gc = controller();
    // 700 losses cannot all have an age of their own among 512 values, so some of the oldest have
    // to share one.
    for (int32_t number = 0; number < 700; ++number) gc.recordLoss(number);
    std::vector<int32_t> numbers = lost();
    ASSERT_EQ(numbers.size(), 700u);
    for (int32_t i = 0; i < 700; ++i) EXPECT_EQ(numbers[static_cast<size_t>(i)], i);
    std::vector<int32_t> entries = lostEntries();
    // Starts at index 190, so the 510 newest entries, 190 to 699, must have strictly rising ages.
    // Nothing is asked of those before them.
    for (size_t i = 700 - 510; i + 1 < entries.size(); ++i) {
        EXPECT_LT(lostEntryAge(entries[i]), lostEntryAge(entries[i + 1])) << i;
    }
    // The trim at each deal still drops one of the oldest entries.
    gc.records.trimLostGames();
    std::vector<int32_t> left = lost();
    std::sort(left.begin(), left.end());
    // The numbers are 0 to 699 in order, so the first place where the sorted rest differs is the
    // dropped number: without 5 the rest reads 4, 6 and the mismatch points at 5. If nothing was
    // dropped, it points at the end.
    auto gap = std::mismatch(left.begin(), left.end(), numbers.begin()).second;
    ASSERT_NE(gap, numbers.end());
    // Which of the oldest goes is left open, because entries that share an age cannot be told
    // apart.
    EXPECT_LT(*gap, 700 - 510);
}

TEST_F(Records, ClearBoardAppliesTheListLimits)
{
    struct Case {
        int32_t wonCount, lostCount;
        int32_t wantWon, wantLost;
    };
    // Exactly 500 wins empty both lists, while 499 and 501 leave them alone. The lost list loses
    // one entry at 501 and none at 500.
    const Case cases[] = {{500, 3, 0, 0}, {499, 3, 499, 3}, {501, 3, 501, 3}, {2, 501, 2, 500}, {2, 500, 2, 500}};
    GameController& gc = controller();
    for (const Case& c : cases) {
        gc.records.wonGames.iSize = 0;
        gc.records.lostGames.iSize = 0;
        gc.records.lossSequence = 0;
        for (int32_t i = 0; i < c.wonCount; ++i) win(i);
        // The losses start at 10000, clear of the won numbers, because a loss of a game already
        // won would be rejected and the count would fall short.
        for (int32_t i = 0; i < c.lostCount; ++i) gc.recordLoss(10000 + i);
        controller().clearBoard();
        EXPECT_EQ(gc.records.wonGames.iSize, c.wantWon) << c.wonCount << "/" << c.lostCount;
        EXPECT_EQ(gc.records.lostGames.iSize, c.wantLost) << c.wonCount << "/" << c.lostCount;
        // Holds only for a list that was trimmed and not emptied, here the case of 501 losses. Its
        // first loss, 10000, is the oldest.
        if (c.lostCount > c.wantLost && c.wantLost > 0) {
            std::vector<int32_t> numbers = lost();
            EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 10000), 0) << "the oldest loss goes";
        }
    }
}

TEST_F(Records, AFileThatCannotBeReplacedAnswersFalseButTheRegistryIsWritten)
{
    GameController& gc = controller();
    std::filesystem::create_directory(device->file(kRecordFile));  // the file's place is taken
    gc.gamesPlayed = 12;
    // The answer is for the save as a whole: one file that cannot be written makes it false, yet
    // the statistics must still reach the registry.
    EXPECT_FALSE(gc.saveRecords());
    EXPECT_EQ(storedSettings().dwords["GamesPlayed"], 12);
}

// The saves the game makes on its own say every file they could not save, with the cause, each time
// (the device tells it); a save that succeeds says nothing.
TEST_F(Records, AFailedSaveIsToldEachTimeWithTheFileAndItsCause)
{
    GameController& gc = controller();
    const std::string records = device->file(kRecordFile);
    const std::string told = "freecell: progress not saved: cannot write " + records + ": a folder is in its place\n";
    auto saveTwice = [&gc] {
        testing::internal::CaptureStderr();
        gc.saveRecordsOrTell();
        gc.saveRecordsOrTell();
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(saveTwice(), "");
    // The two saves above have written the file, so it has to go before a folder can take its
    // name.
    std::filesystem::remove(records);
    std::filesystem::create_directory(records);  // the file's place is taken
    // The same failure is told again at the second save; a repeated message is not held back.
    EXPECT_EQ(saveTwice(), told + told);
    std::filesystem::remove(records);
    EXPECT_EQ(saveTwice(), "");
    EXPECT_EQ(device->records(), recordFile({}, {}));
    // Even the empty record file has eight bytes, so a limit of four stops it halfway.
    os::failWritesAfter(4);
    std::string full = saveTwice();
    // Lifts the limit before the checks, so that it does not reach into later writes.
    os::failWritesAfter(-1);
    const std::string noSpace = "freecell: progress not saved: cannot write " + records + ": no space left on the device\n";
    // The text is searched and not compared whole, which leaves room for messages about other
    // files that the limit stops.
    size_t first = full.find(noSpace);
    EXPECT_NE(first, std::string::npos) << full;
    EXPECT_NE(full.find(noSpace, first + 1), std::string::npos) << full;
}

TEST_F(Records, AShortWriteAnswersFalseAndLeavesThePreviousFile)
{
    GameController& gc = controller();
    win(5);
    ASSERT_TRUE(gc.saveRecords());
    std::vector<uint8_t> before = device->records();
    win(6);
    gc.recordLoss(7);
    // The header takes eight bytes and the first win four, so the write breaks off before the 6.
    os::failWritesAfter(12);  // inside the won section
    EXPECT_FALSE(gc.saveRecords());
    os::failWritesAfter(-1);
    // The previous file must be there byte for byte, not cut short or partly overwritten.
    EXPECT_EQ(device->records(), before);
    // The failed save has cost memory nothing: the same call now writes the new win and the new
    // loss.
    EXPECT_TRUE(gc.saveRecords());
    EXPECT_EQ(device->records(), recordFile({5, 6}, {7}));
}

// The window procedure saves when the focus goes and merges the file again when it comes back.
TEST_F(Records, FocusLossSavesAndFocusReturnReloads)
{
    GameController& gc = controller();
    gc.loadRecords();
    gc.gamesPlayed = 17;
    win(3);
    os::postInput(os::WM_ACTIVATE, os::WA_INACTIVE, 0);
    os::postInput(os::WM_KILLFOCUS, 0, 0);
    // Posted messages are only queued; they take effect while frames run, so the checks have to
    // wait for these.
    runFrames(2);
    EXPECT_EQ(storedSettings().dwords["GamesPlayed"], 17);
    EXPECT_EQ(device->records(), recordFile({3}, {}));

    // While in the background the file gains a game; the focus brings it in.
    device->setRecords(recordFile({3, 77}, {8}));
    os::postInput(os::WM_ACTIVATE, os::WA_ACTIVE, 0);
    os::postInput(os::WM_SETFOCUS, 0, 0);
    runFrames(2);
    EXPECT_FALSE(isSuspended());
    // 3 is both in memory and in the file and stays single, while 77 and the loss 8 are new.
    EXPECT_EQ(won(), (std::vector<int32_t>{3, 77}));
    EXPECT_EQ(lost(), (std::vector<int32_t>{8}));
    // The record file has no statistics. The 17 lasts because the save at the loss of focus handed
    // it back to the settings.
    EXPECT_EQ(gc.gamesPlayed, 17);
}

}  // namespace
