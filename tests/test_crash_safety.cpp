// SPDX-License-Identifier: GPL-3.0-or-later
// The stored files are never torn: the program killed at random moments while it saves, and writes
// failing at every byte of a save, leave each of GamesWon.txt and registry.reg whole, old or new.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "GameFixture.h"
#include "HeadlessRun.h"
#include "PersistenceSupport.h"
#include "game/RecordFile.h"
#include "store/Settings.h"

using namespace testing_support;

namespace {

constexpr const char* kInstallerKey = "SOFTWARE\\Apps\\Vantrel Works Tolvane";

// A record file that holds its header's sections exactly.
::testing::AssertionResult wholeRecordFile(const std::vector<uint8_t>& bytes)
{
    RecordFileContents contents = parseRecordFile(bytes.data(), bytes.size());
    size_t expected = 8 + 4 * (contents.won.size() + contents.lost.size());
    if (!contents.complete || bytes.size() != expected) {
        return ::testing::AssertionFailure() << "a torn record file of " << bytes.size() << " bytes";
    }
    return ::testing::AssertionSuccess();
}

// A hive that reads back as written, with the eleven settings and the installer's key.
::testing::AssertionResult wholeHive(const std::string& text)
{
    if (os::Hive::parse(text).serialize() != text) return ::testing::AssertionFailure() << "a torn hive:\n" << text;
    StoredKey settingsKey = storedKey(text, kSettingsKey);
    if (settingsKey.names != settingNames() || settingsKey.dwords.size() != settingNames().size()) {
        return ::testing::AssertionFailure() << "settings incomplete:\n" << text;
    }
    if (!storedKey(text, kInstallerKey).exists) return ::testing::AssertionFailure() << "no installer key:\n" << text;
    return ::testing::AssertionSuccess();
}

// Starts the program on the script and the device; its output goes nowhere.
pid_t startProgram(const std::string& script, const std::string& device)
{
    pid_t child = ::fork();
    if (child == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execl(FREECELL_BINARY, "freecell", "--headless", "--script", script.c_str(), "--root", device.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

TEST(CrashSafety, KillingTheProgramWhileItSavesNeverTearsAFile)
{
    HeadlessRun run;
    ASSERT_EQ(run.run("wait 100\n").status, 0);
    // Large lists, so that a write takes a while.
    std::vector<int32_t> won, lost;
    for (int32_t i = 0; i < 400; ++i) won.push_back(i * 3);
    for (int32_t i = 0; i < 450; ++i) lost.push_back(100000 + i);
    const std::string recordPath = run.device + "/" + kRecordFile;
    writeBytes(recordPath, recordFile(won, lost));

    // Saves over and over: every focus change saves, and Soft key 1 changes what is saved.
    std::string script = "wait 2100\n";
    for (int i = 0; i < 2000; ++i) script += "event focus-lost\nwait 5\nevent focus-gained\nwait 5\nkey soft1\n";
    const std::string scriptPath = run.path("saves.txt");
    std::ofstream(scriptPath) << script;

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(5, 250);
    int killedWhileRunning = 0;
    const int runs = 40;
    for (int i = 0; i < runs; ++i) {
        pid_t child = startProgram(scriptPath, run.device);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killedWhileRunning;

        std::vector<uint8_t> bytes = readBytes(recordPath);
        ASSERT_TRUE(wholeRecordFile(bytes)) << "after run " << i;
        EXPECT_EQ(parseRecordFile(bytes.data(), bytes.size()).won, won) << "after run " << i;
        ASSERT_TRUE(wholeHive(readText(run.device + "/registry.reg"))) << "after run " << i;
    }
    EXPECT_GT(killedWhileRunning, runs / 2);
}

class WriteFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        bootGameOnce();
        device = std::make_unique<ScratchDevice>();
        fillBaseline(*settings);
    }
    void TearDown() override { device.reset(); }

    // The lists and counters of one version of the records.
    static void putVersion(const std::vector<int32_t>& won, const std::vector<int32_t>& lost, int32_t played)
    {
        GameController& gc = controller();
        gc.records.wonGames.iSize = 0;
        gc.records.lostGames.iSize = 0;
        gc.records.lossSequence = 0;
        int32_t current = gc.state.gameNumber;
        for (int32_t number : won) {
            gc.state.gameNumber = number;
            gc.records.recordWin(gc.state.gameNumber);
        }
        gc.state.gameNumber = current;
        for (int32_t number : lost) gc.recordLoss(number);
        gc.gamesPlayed = played;
    }

    std::unique_ptr<ScratchDevice> device;
};

TEST_F(WriteFailures, AFailureAtAnyByteOfASaveLeavesTheOldOrTheNewFiles)
{
    GameController& gc = controller();
    putVersion({1, 2}, {3}, 4);
    ASSERT_TRUE(gc.saveRecords());
    const std::vector<uint8_t> oldRecords = device->records();
    const std::string oldHive = device->hive();
    const std::vector<uint8_t> newRecords = recordFile({1, 2, 4}, {3, 5, 6});

    auto newVersion = [] { putVersion({1, 2, 4}, {3, 5, 6}, 7); };
    newVersion();
    ASSERT_TRUE(gc.saveRecords());
    ASSERT_EQ(device->records(), newRecords);
    const std::string newHive = device->hive();

    bool saved = false;
    long long budget = 0;
    for (; !saved && budget < 100000; ++budget) {
        device->setRecords(oldRecords);
        device->setHive(oldHive);
        newVersion();
        os::failWritesAfter(budget);
        saved = gc.saveRecords();
        os::failWritesAfter(-1);

        std::vector<uint8_t> records = device->records();
        ASSERT_TRUE(records == oldRecords || records == newRecords) << "failing after " << budget << " bytes";
        std::string hive = device->hive();
        ASSERT_TRUE(hive == oldHive || hive == newHive) << "failing after " << budget << " bytes";
        if (!saved) continue;
        EXPECT_EQ(records, newRecords);
        EXPECT_EQ(hive, newHive);
    }
    // Every byte of the save was tried before it went through whole.
    EXPECT_TRUE(saved);
    EXPECT_GT(budget, static_cast<long long>(newRecords.size() + newHive.size()));
}

}  // namespace
