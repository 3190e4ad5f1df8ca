// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store: the baseline of a first run, the recovery of a damaged store, the version floor,
// the order of the eleven values, and the install folder.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "GameFixture.h"
#include "PersistenceSupport.h"
#include "app/StartUp.h"
#include "platform/os/backend.h"
#include "platform/os/registry.h"
#include "screens/MessageBox.h"
#include "store/InstallFolder.h"
#include "store/Settings.h"

using namespace testing_support;

namespace {

// Drives the settings store and the install folder lookup against a scratch device whose registry
// hive is plain text. Most tests let the store start once to write a complete key, edit the hive
// text, start the store again, and compare the global settings record, the boxes shown and the
// text left behind. The save, read and erase functions are also called directly, without a start.
// The install folder and its known flag are globals that outlive a test, so the fixture restores
// them while its device still exists.
constexpr const char* kInstallerKey = "SOFTWARE\\Apps\\Vantrel Works Tolvane";

// The store on a fresh device of its own; the game is running so that the notice has a screen.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        bootGameOnce();
        device = std::make_unique<ScratchDevice>();
    }
    void TearDown() override
    {
        setDefaultInstallFolder();
        readInstallFolder();
        device.reset();
    }
    StoredKey stored() const { return storedKey(device->hive(), kSettingsKey); }
    // Runs the start-up of the store; answers how many in-game and system boxes it showed.
    std::pair<size_t, size_t> startStore()
    {
        // Both counts only grow over the run, so the answer is a difference: with 3 logged
        // messages before and 4 after, this start showed one.
        size_t messages = messageLog().size();
        size_t boxes = systemBoxCount();
        openSettingsStore();
        return {messageLog().size() - messages, systemBoxCount() - boxes};
    }
    // Writes the baseline of a first run, then changes the hive as the test needs.
    void firstRunThen(const std::function<std::string(std::string)>& change)
    {
        // In a loop, later calls find the key the previous round left, so this start then reads it
        // instead of writing a baseline. Boxes shown here are not counted by the tests, which
        // measure a second start of their own.
        startStore();
        device->setHive(change(device->hive()));
    }

    std::unique_ptr<ScratchDevice> device;
};

void expectBaseline(const StoredKey& key)
{
    ASSERT_TRUE(key.exists);
    // Compares the names in the order they stand in the key, so a value that is missing, extra or
    // out of place fails here.
    EXPECT_EQ(key.names, settingNames());
    const std::pair<const char*, int32_t> baseline[] = {
        {"MinorVersion", 1},  {"MajorVersion", 1},  {"CardBack", 5},    {"AnimationSpeed", 6}, {"SoundsOn", 1},
        {"AutoplayHomecells", 1}, {"LongestStreak", 0}, {"CurrentStreak", 0}, {"GamesPlayed", 0}, {"GamesWon", 0},
    };
    for (const auto& [name, value] : baseline) EXPECT_EQ(key.dwords.at(name), value) << name;
    // GameNum is drawn afresh for a new store, so it has no fixed baseline; only its range, 0 to
    // 999999, can be checked.
    ASSERT_EQ(key.dwords.count("GameNum"), 1u);
    EXPECT_GE(key.dwords.at("GameNum"), 0);
    EXPECT_LT(key.dwords.at("GameNum"), 1000000);
}

TEST_F(SettingsStore, AFirstRunWritesTheBaselineSilently)
{
    auto [messages, boxes] = startStore();
    EXPECT_EQ(messages, 0u);
    EXPECT_EQ(boxes, 0u);
    expectBaseline(stored());
    // The drawn number differs from run to run, so the record in memory is compared with the hive
    // to show that both hold the same draw.
    EXPECT_EQ(settings->GameNum, stored().dwords.at("GameNum"));
    EXPECT_TRUE(storedKey(device->hive(), kInstallerKey).exists);
    EXPECT_TRUE(installFolderKnown);
}

// The phone erased the whole store and wrote its baseline when one value could not be read; the
// notice still shows, but only what cannot be read takes the baseline, and the hive as it was is kept
// beside.
TEST_F(SettingsStore, ADamagedStoreKeepsWhatCanStillBeReadAndShowsTheNotice)
{
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* lost;  // the value that takes the baseline
    };
    auto without = [](const char* value) {
        return [value](std::string hive) { return editHive(hive, kSettingsKey, value, std::nullopt); };
    };
    // Puts the new line where CardBack stood, just before AnimationSpeed, so that only the value's
    // form changes and not its place in the order.
    auto replaced = [](const char* line) {
        return [line](std::string hive) {
            hive = editHive(hive, kSettingsKey, "CardBack", std::nullopt);
            size_t at = hive.find("\"AnimationSpeed\"");
            return hive.insert(at, std::string(line) + "\n");
        };
    };
    // Overwrites the 12 characters "[HKEY_LOCAL_" with 12 others, unprintable bytes among them, so
    // the rest of the line and the length of the hive stay as they were. CardBack is removed
    // first, so one value is truly lost while the others must still be recovered from under the
    // broken line.
    auto garbledKeyLine = [](std::string hive) {
        hive = editHive(hive, kSettingsKey, "CardBack", std::nullopt);
        size_t at = hive.find("[HKEY_LOCAL_MACHINE\\Software\\Vantrel Works\\Tolvane]");
        return hive.replace(at, 12, "[HK\x9f\x01\xffZZ LOC");
    };
    // A setting is four bytes, and both a shorter and a longer value count as unreadable. The
    // deletions at the first and last place show that recovery does not depend on where reading
    // stopped.
    const Case cases[] = {
        {"CardBack deleted", without("CardBack"), "CardBack"},
        {"the first value deleted", without("MinorVersion"), "MinorVersion"},
        {"the last value deleted", without("GameNum"), "GameNum"},
        {"a value of two bytes", replaced("\"CardBack\"=hex(4):05,00"), "CardBack"},
        {"a value of eight bytes", replaced("\"CardBack\"=hex(4):05,00,00,00,00,00,00,00"), "CardBack"},
        {"the key's line garbled", garbledKeyLine, "CardBack"},
    };
    // Each number differs from the baseline, such as CardBack 2 against 5 or GamesPlayed 1017
    // against 0, so a value that survived cannot be confused with one written anew. MinorVersion 3
    // also lies above the version floor of 1, which therefore leaves it alone.
    const std::pair<const char*, int32_t> kept[] = {{"CardBack", 2},       {"AnimationSpeed", 3}, {"SoundsOn", 0},
                                                    {"GamesPlayed", 1017}, {"GamesWon", 400},     {"LongestStreak", 9},
                                                    {"GameNum", 4242},     {"MinorVersion", 3}};
    for (const Case& c : cases) {
        std::string before;
        firstRunThen([&](std::string hive) {
            // The values are set before the damage is done; the other way round, the edit would
            // put back the value the case has just removed.
            for (const auto& [name, value] : kept) hive = editHive(hive, kSettingsKey, name, value);
            hive = editHive(hive, kSettingsKey, "Extra", 1);
            // A subkey that carries the name of a value. Recovery rewrites the key from nothing,
            // so this must vanish along with Extra.
            hive += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel Works\\Tolvane\\CardBack]\n\"x\"=dword:00000001\n";
            before = c.damage(hive);
            return before;
        });
        auto [messages, boxes] = startStore();
        // Stops the test if no notice came, since the checks below read the last entry of the log.
        ASSERT_EQ(messages, 1u) << c.name;
        EXPECT_EQ(boxes, 0u) << c.name;
        EXPECT_EQ(messageLog().back().title, "Problem:");
        EXPECT_EQ(messageLog().back().text, "Configuration Error.\nRecovering baseline config...!");
        StoredKey key = stored();
        EXPECT_EQ(key.names, settingNames()) << c.name << ": the extra value went with the key";
        EXPECT_FALSE(storedKey(device->hive(), std::string(kSettingsKey) + "\\CardBack").exists) << c.name;
        for (const auto& [name, value] : kept) {
            // The lost value cannot keep its number; it is checked against its baseline further
            // down.
            if (std::string(name) == c.lost) continue;
            EXPECT_EQ(key.dwords.at(name), value) << c.name << ": " << name;
        }
        const std::map<std::string, int32_t> baseline = {{"CardBack", 5}, {"MinorVersion", 1}};
        // GameNum is not in this map because its replacement is a new draw, so it takes the other
        // branch.
        if (baseline.count(c.lost)) {
            EXPECT_EQ(key.dwords.at(c.lost), baseline.at(c.lost)) << c.name;
        } else {
            EXPECT_LT(key.dwords.at(c.lost), 1000000) << c.name << ": a fresh deal";
        }
        EXPECT_EQ(settings->GamesPlayed, 1017) << c.name;
        EXPECT_EQ(readText(device->file("registry.reg.damaged")), before) << c.name << ": the hive as it was is kept beside";
    }
}

TEST_F(SettingsStore, TheStoredTypeIsNotChecked)
{
    firstRunThen([](std::string hive) {
        hive = editHive(hive, kSettingsKey, "CardBack", std::nullopt);
        // A plain hex value is binary rather than a dword, but it has the right four bytes. Read
        // with the low byte first, 03,00,00,00 gives 3, and no notice appears.
        return hive.insert(hive.find("\"AnimationSpeed\""), "\"CardBack\"=hex:03,00,00,00\n");
    });
    auto [messages, boxes] = startStore();
    EXPECT_EQ(messages, 0u);
    EXPECT_EQ(settings->CardBack, 3);
}

TEST_F(SettingsStore, TheVersionFloorIsInMemoryUntilTheNextSave)
{
    firstRunThen([](std::string hive) {
        hive = editHive(hive, kSettingsKey, "MajorVersion", 0);
        // Zero and a negative number are both below the floor, and each is read as 1.
        hive = editHive(hive, kSettingsKey, "MinorVersion", -2);
        return hive;
    });
    auto [messages, boxes] = startStore();
    EXPECT_EQ(messages, 0u);
    EXPECT_EQ(settings->MajorVersion, 1);
    EXPECT_EQ(settings->MinorVersion, 1);
    // The start raised the number in memory only; the hive still holds the 0 written above.
    EXPECT_EQ(stored().dwords.at("MajorVersion"), 0);
    // The save that ends the game's start-up writes the raised version back.
    controller().loadRecords();
    EXPECT_EQ(stored().dwords.at("MajorVersion"), 1);
    EXPECT_EQ(stored().dwords.at("MinorVersion"), 1);
}

TEST_F(SettingsStore, TheGameNumberIsUsedUnchecked)
{
    // One number lies above the range of a fresh draw and one below it. Both reach the record as
    // they are, without a notice.
    for (int32_t number : {1234567, -1}) {
        firstRunThen([&](std::string hive) { return editHive(hive, kSettingsKey, "GameNum", number); });
        auto [messages, boxes] = startStore();
        EXPECT_EQ(messages, 0u);
        EXPECT_EQ(settings->GameNum, number);
    }
}

TEST_F(SettingsStore, ValuesAreWrittenAndReadInTheirOrder)
{
    // Eleven different numbers, so two fields swapped on the way out or back would show; the
    // negative last one also checks that the sign survives.
    Settings written{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -11};
    ASSERT_TRUE(saveSettings(written));
    StoredKey key = stored();
    EXPECT_EQ(key.names, settingNames());
    EXPECT_EQ(key.dwords.at("GameNum"), -11);
    Settings read{};
    ASSERT_TRUE(readSettings(read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

    // A missing value stops the reading there; what came before it is filled.
    device->setHive(editHive(device->hive(), kSettingsKey, "SoundsOn", std::nullopt));
    // The -9 marks fields the reading never reached. The first four are filled, so AnimationSpeed
    // becomes 4; SoundsOn is the gap, and GameNum stays -9 although the hive still holds it.
    Settings partial{-9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9};
    EXPECT_FALSE(readSettings(partial));
    EXPECT_EQ(partial.AnimationSpeed, 4);
    EXPECT_EQ(partial.SoundsOn, -9);
    EXPECT_EQ(partial.GameNum, -9);
}

TEST_F(SettingsStore, AWriteThatFailsAnswersFalseAndLeavesTheStoredHive)
{
    Settings first{1, 1, 5, 6, 1, 1, 0, 0, 0, 0, 42};
    ASSERT_TRUE(saveSettings(first));
    std::string before = device->hive();
    Settings second = first;
    second.GameNum = 43;
    os::failWritesAfter(30);
    // An EXPECT and not an ASSERT, so that the line below still switches the write failure off
    // when this check fails.
    EXPECT_FALSE(saveSettings(second));
    os::failWritesAfter(-1);
    EXPECT_EQ(device->hive(), before);
}

TEST_F(SettingsStore, EraseRemovesTheKeyItsValuesAndTheSubkeysNamedLikeThem)
{
    Settings record{1, 1, 5, 6, 1, 1, 0, 0, 0, 0, 42};
    ASSERT_TRUE(saveSettings(record));
    device->setHive(device->hive() + "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel Works\\Tolvane\\GamesWon]\n");
    eraseSettings();
    EXPECT_FALSE(stored().exists);
    EXPECT_FALSE(storedKey(device->hive(), std::string(kSettingsKey) + "\\GamesWon").exists);
    // The installer's key lies outside the settings key and must survive the erasing.
    EXPECT_TRUE(storedKey(device->hive(), kInstallerKey).exists);
}

TEST_F(SettingsStore, TheInstallFolderComesFromTheInstallerKey)
{
    struct Case {
        const char* name;
        std::string value;  // the InstallDir line, or empty for none
        bool known;
        std::wstring folder;
    };
    const std::wstring fallback = L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane";
    // Backslashes are doubled once for C++ and once for the hive text, so the first value stands
    // for \Storage\Games.
    const Case cases[] = {
        {"a string", "\"InstallDir\"=\"\\\\Storage\\\\Games\"", true, L"\\Storage\\Games"},
        {"missing", "", false, fallback},
        {"not a string", "\"InstallDir\"=dword:00000001", false, fallback},
        {"longer than 500 bytes", "\"InstallDir\"=\"\\\\" + std::string(200, 'x') + "\"", false, fallback},
    };
    for (const Case& c : cases) {
        std::string hive = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + std::string(kInstallerKey) +
                           "]\n" + c.value + "\n";
        device->setHive(hive);
        // Resets the folder before each read; otherwise the folder found by the first case could
        // pass for the result of a later one.
        setDefaultInstallFolder();
        EXPECT_EQ(readInstallFolder(), c.known) << c.name;
        EXPECT_EQ(installFolderKnown, c.known) << c.name;
        EXPECT_EQ(installFolder, c.folder) << c.name;
    }
    device->setHive("Windows Registry Editor Version 5.00\n");
    EXPECT_FALSE(readInstallFolder());
}

TEST_F(SettingsStore, WithoutInstallDirTheStartEndsWithTheReinstallBox)
{
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, instead of carrying on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    device->setHive("Windows Registry Editor Version 5.00\n");
    // The box is matched on the child's error output as a regular expression, hence the escaped
    // full stop. The exit code must be 0, so this is an orderly end and not a crash.
    EXPECT_EXIT(openSettingsStore(), ::testing::ExitedWithCode(0),
                "Problem:: Configuration Error\\. Please reinstall application!");
}

}  // namespace
