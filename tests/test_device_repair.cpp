// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged devices and their way back: each damage that showed the reinstall or missing-files message
// on every start is repaired by freecell --reinstall with the records kept; files that cannot be read
// whole are kept beside as NAME.damaged; a first set-up is all or nothing; --root says what is wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ChildProcess.h"
#include "HeadlessRun.h"
#include "PersistenceSupport.h"
#include "TemporaryFolder.h"
#include "platform/os/device.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Runs the built program against device folders damaged on purpose, and judges it by exit status,
// printed text, the state file a script writes and the files left on disk. The PlayedDevice tests
// share one course: a first run makes the device, records and statistics are planted, the damage
// is done, and further starts or a reinstall show what survives. Files are changed between child
// runs, so a start sees just what is on disk. The set-up test instead calls os::openDevice in this
// process with a limit on written bytes, and the last tests check the messages for folders that
// cannot serve as a device.
constexpr const char* kInstallerKey = "SOFTWARE\\Apps\\Vantrel Works Tolvane";
constexpr const char* kInstallPath = "IPSM/Program Files/Vantrel Works/Tolvane";
// Message boxes of a headless start are looked for in its error output, in this form of title and
// text.
constexpr const char* kReinstallBox = "Problem:: Configuration Error. Please reinstall application!";
constexpr const char* kMissingFilesBox = "ERROR!: Files missing - Reinstall application";

// The program with the arguments, its standard output and error together.
CommandResult runFreecell(std::vector<std::string> arguments)
{
    // The vector is taken by value, so putting the program's path in front does not alter the
    // caller's list.
    arguments.insert(arguments.begin(), FREECELL_BINARY);
    return runWithErrors(arguments);
}

// A device that has been played on: won and lost games in GamesWon.txt, statistics in the hive.
class PlayedDevice : public ::testing::Test {
protected:
    // The order matters: the first run creates the folders and the hive that the later lines write
    // into or edit. A failed ASSERT here makes GoogleTest skip the test body, so no test goes on
    // with half a device.
    void SetUp() override
    {
        ASSERT_EQ(run.run("wait 100\n").status, 0);
        writeBytes(records(), recordFile({5, 9}, {7}));
        // editHive takes hive text and returns it changed, so the two edits are chained in memory
        // and the file is written once with both. The numbers 12 and 2, like the games 5, 9 and 7,
        // are what later checks look for.
        std::string hive = editHive(readText(hivePath()), kSettingsKey, "GamesPlayed", 12);
        writeText(hivePath(), editHive(hive, kSettingsKey, "GamesWon", 2));
    }

    std::string hivePath() const { return run.device + "/registry.reg"; }
    std::string records() const { return run.device + "/" + kInstallPath + "/GamesWon.txt"; }
    std::string installed(const std::string& name) const { return run.device + "/" + kInstallPath + "/" + name; }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next child process reads it. Binary mode keeps the bytes as given.
    static void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // A start that plays on to the dealt board, and what it showed.
    nlohmann::json start(RunResult* result)
    {
        // A start that stops at a message box writes no state. Without this removal, the file of
        // an earlier start would be read in its place and the game would seem to have run.
        fs::remove(run.path("started.json"));
        *result = run.run("wait 2100\nstate started.json\n");
        return run.state("started.json");
    }

    CommandResult reinstall() { return runFreecell({"--reinstall", "--root", run.device}); }

    // GoogleTest builds a new fixture object for each test, so damage done to this device does not
    // reach another test.
    HeadlessRun run;
};

// One way to damage a device, with what has to survive it. The damage is done straight to the
// files in the folder it is given, and the three flags choose which checks the shared test makes
// after the repair.
struct Damage {
    const char* name;
    std::function<void(const std::string& device)> apply;
    bool settingsKept;  // the statistics lived in a part of the hive the damage left
    bool recordsKept;   // GamesWon.txt is still there
    bool hiveKeptBeside;  // the hive could not be read whole: it is kept as registry.reg.damaged
};

// GoogleTest finds this overload by the argument's type and prints the name in failure messages
// instead of the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Taking away the installed folder and the hive leaves Windows/Default.wav, as if set-up had
// stopped after its first file. The records go too, since they live below IPSM.
void leaveOnlyTheSystemSound(const std::string& device)
{
    fs::remove_all(device + "/IPSM");
    fs::remove(device + "/registry.reg");
}

// The flags follow from where things are stored. The statistics survive just the misspelt name,
// because the other rows lose the whole hive, and GamesWon.txt survives unless IPSM is removed. A
// copy beside is expected where a hive exists but cannot be read: a deleted one leaves nothing to
// copy, and the misspelt one still parses.
const Damage kDamages[] = {
    {"an emptied hive", [](const std::string& d) { std::ofstream(d + "/registry.reg", std::ios::trunc); }, false, true, true},
    {"a garbled hive",
     [](const std::string& d) {
         static const char garbage[] = "\x9f\x00\xffPK\x03\x04 garbage\n\x01\x02";
         // The second byte is a NUL, so building the string from the pointer alone would stop
         // after one byte. The size is given instead, less one for the literal's own terminator.
         std::ofstream(d + "/registry.reg", std::ios::binary) << std::string(garbage, sizeof garbage - 1);
     },
     false, true, true},
    {"a deleted hive", [](const std::string& d) { fs::remove(d + "/registry.reg"); }, false, true, false},
    {"a misspelt InstallDir",
     [](const std::string& d) {
         std::string hive = readText(d + "/registry.reg");
         // The 12 is the ten letters of InstallDir and its two quotes. If the name were not in the
         // hive, find would give npos and replace would throw, so the test cannot pass by damaging
         // nothing.
         hive.replace(hive.find("\"InstallDir\""), 12, "\"InstalDir\"");
         std::ofstream(d + "/registry.reg", std::ios::binary) << hive;
     },
     true, true, false},
    {"a first set-up cut short after Default.wav", leaveOnlyTheSystemSound, false, false, false},
};

// Joins the played device with a row of the table. SetUp runs first, so the damage is done to a
// device that already has records.
class DamagedDevice : public PlayedDevice, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDevice, ShowsTheReinstallMessageUntilReinstallBringsItBackWithItsRecords)
{
    const Damage& damage = GetParam();
    damage.apply(run.device);
    // Taken before the first start, because a start may itself move or rewrite the hive. A deleted
    // hive gives an empty string, which is not compared later.
    const std::string damagedHive = fs::exists(hivePath()) ? readText(hivePath()) : std::string();

    // The second round meets whatever the first one left behind. The message has to come again,
    // and the copy checked after the loop must still hold the original damage, not something a
    // later start wrote.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RunResult broken;
        nlohmann::json state = start(&broken);
        EXPECT_EQ(broken.status, 0);
        EXPECT_TRUE(state.is_null()) << "the game must not start on " << damage.name;
        EXPECT_NE(broken.errors.find(kReinstallBox), std::string::npos) << broken.errors;
        // The hint gives the absolute path in quotes, so the command works when pasted in another
        // folder or when the path has spaces.
        EXPECT_NE(broken.errors.find("run `freecell --reinstall --root '" + fs::absolute(run.device).string() + "'`"),
                  std::string::npos)
            << broken.errors;
    }
    if (damage.hiveKeptBeside) {
        EXPECT_TRUE(fs::exists(hivePath() + ".damaged"));
        EXPECT_EQ(readText(hivePath() + ".damaged"), damagedHive) << "the damaged hive was not kept";
    }

    CommandResult repaired = reinstall();
    ASSERT_EQ(repaired.status, 0) << repaired.output;
    // The rows have in common that InstallDir cannot be found under its name, so this line of the
    // report is expected whichever damage was done.
    EXPECT_NE(repaired.output.find("put back the installer's key (InstallDir)"), std::string::npos) << repaired.output;

    RunResult result;
    nlohmann::json state = start(&result);
    ASSERT_FALSE(state.is_null()) << result.errors;
    EXPECT_EQ(state["systemBoxes"], nlohmann::json::array()) << result.errors;
    EXPECT_TRUE(state["screenState"] == 3 || state["screenState"] == 4) << "the stored game is not dealt";
    if (damage.recordsKept) {
        EXPECT_EQ(state["wonGames"], nlohmann::json::parse("[5, 9]"));
        EXPECT_EQ(state["lostGames"], nlohmann::json::parse("[7]"));
    }
    if (damage.settingsKept) {
        EXPECT_EQ(state["gamesPlayed"], 12);
        EXPECT_EQ(state["gamesWon"], 2);
    }
    // A second reinstall finds nothing to do. Its output is compared whole, so a repair that has
    // to be made again on each run would fail here.
    EXPECT_EQ(reinstall().output, "The device folder " + fs::absolute(run.device).string() + " is whole: nothing to put back.\n");
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDevice, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 // GoogleTest accepts letters, digits and underscores in these
                                 // names, so "an emptied hive" becomes "anemptiedhive". Names in
                                 // the table must still differ once spaces and marks are dropped.
                                 // The cast is needed because isalnum is undefined for negative
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST_F(PlayedDevice, DamagedPicturesAreRepairedByReinstallToo)
{
    // One picture is cut to its first 100 bytes and the other becomes 4000 zero bytes. Both files
    // still exist, so checking for their presence would not find the damage.
    writeText(installed("Freecell_Images.bmp"), readText(installed("Freecell_Images.bmp")).substr(0, 100));
    writeText(installed("VantrelWorks_CardBacks_Small.bmp"), std::string(4000, '\0'));
    RunResult broken;
    nlohmann::json state = start(&broken);
    // Unlike a damaged hive, damaged pictures do not stop the game: a state is written, and it
    // lists one box for each of the two pictures.
    ASSERT_FALSE(state.is_null()) << broken.errors;
    EXPECT_EQ(state["systemBoxes"].size(), 2u) << state["systemBoxes"];
    EXPECT_NE(broken.errors.find(kMissingFilesBox), std::string::npos) << broken.errors;
    EXPECT_NE(broken.errors.find("`freecell --reinstall --root"), std::string::npos) << broken.errors;

    CommandResult repaired = reinstall();
    ASSERT_EQ(repaired.status, 0) << repaired.output;
    // The whole report is compared, so a repair that touched a file beyond these two would show as
    // an extra line.
    EXPECT_EQ(repaired.output, "Repaired the device folder " + fs::absolute(run.device).string() +
                                   ":\n  put back Freecell_Images.bmp (damaged)\n"
                                   "  put back VantrelWorks_CardBacks_Small.bmp (damaged)\n"
                                   "The settings, statistics and records are kept.\n");
    RunResult result;
    state = start(&result);
    EXPECT_EQ(state["systemBoxes"], nlohmann::json::array()) << result.errors;
    EXPECT_EQ(state["gamesPlayed"], 12);
    EXPECT_EQ(state["wonGames"], nlohmann::json::parse("[5, 9]"));
}

TEST_F(PlayedDevice, FilesThatCannotBeReadWholeAreKeptBesideBeforeTheyAreReplaced)
{
    // A hive with a line the reader cannot take, and a record file with bytes after its lost section.
    std::string hive = readText(hivePath()) + "\"Torn value\"=dwo\n";
    writeText(hivePath(), hive);
    std::vector<uint8_t> longRecords = recordFile({5, 9}, {7});
    // Three bytes after a complete record file leave the games themselves readable, and the
    // message further down gives that same count.
    longRecords.insert(longRecords.end(), {1, 2, 3});
    writeBytes(records(), longRecords);

    RunResult result;
    nlohmann::json state = start(&result);
    ASSERT_FALSE(state.is_null()) << result.errors;
    // The copy must match the damaged file byte for byte, torn line included, since it is the one
    // place where the unreadable part lives on.
    EXPECT_EQ(readText(hivePath() + ".damaged"), hive);
    EXPECT_EQ(readBytes(records() + ".damaged"), longRecords);
    EXPECT_NE(result.errors.find("registry.reg holds 1 line(s) that cannot be read"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("GamesWon.txt holds 3 bytes after its records; the damaged file is kept as"), std::string::npos)
        << result.errors;
    // What could be read lives on in the files written anew.
    EXPECT_EQ(state["gamesPlayed"], 12);
    // The new file ends where the records end, without the three extra bytes.
    EXPECT_EQ(readBytes(records()), recordFile({5, 9}, {7}));
    EXPECT_EQ(storedKey(readText(hivePath()), kSettingsKey).dwords["GamesPlayed"], 12);

    // One copy: a later damage replaces it, and whole files make none.
    std::vector<uint8_t> shortRecords = recordFile({5, 9}, {7});
    // Now the file is too short instead of too long, so the copy from the first damage can be told
    // apart from the new one.
    shortRecords.resize(shortRecords.size() - 2);
    writeBytes(records(), shortRecords);
    start(&result);
    EXPECT_EQ(readBytes(records() + ".damaged"), shortRecords);
    // Both copies are removed so that the next start shows whether whole files produce one. The
    // start before has already written the records anew, so there is no damage left to find.
    fs::remove(records() + ".damaged");
    fs::remove(hivePath() + ".damaged");
    start(&result);
    EXPECT_FALSE(fs::exists(records() + ".damaged"));
    EXPECT_FALSE(fs::exists(hivePath() + ".damaged"));
}

TEST(FirstSetUp, AFailedSetUpLeavesNoHalfDeviceAndTheNextStartSetsUpAfresh)
{
    // Opening devices in this process replaces the one that is open, and this object puts the
    // earlier one back when the test ends.
    TemporaryDevice restoresTheDeviceBefore;
    const std::string data = os::findDataFolder();
    // Default.wav is the first file a set-up writes, so a budget of its size lets that file
    // through and stops the next. Taking the sizes from the data folder keeps the budgets right
    // when a file changes.
    const long long firstFile = static_cast<long long>(fs::file_size(data + "/Default.wav"));
    long long allFiles = 0;
    for (const char* name : {"Default.wav", "Freecell_Images.bmp", "VantrelWorks_CardBacks_Small.bmp",
                             "VantrelWorks_ButtonClick.wav", "VantrelWorks_Cardflick.wav", "VantrelWorks_GameWon.wav"}) {
        allFiles += static_cast<long long>(fs::file_size(data + "/" + name));
    }
    // Before anything, after the first file, and with every file but the hive written.
    for (long long budget : {0LL, firstFile, allFiles}) {
        // A failed set-up has to restore what was there: a folder made before stays and is empty,
        // and one that did not exist is gone again.
        for (bool folderExists : {false, true}) {
            SCOPED_TRACE("cut after " + std::to_string(budget) + " bytes, folder made before: " +
                         std::to_string(folderExists));
            TemporaryFolder scratch;
            const std::string root = scratch.path() + "/device";
            if (folderExists) fs::create_directory(root);
            os::failWritesAfter(budget);
            std::string error;
            EXPECT_FALSE(os::openDevice(root, data, &error));
            // The limit holds for the whole process, so it is lifted before the second attempt.
            // The check just above is an EXPECT, not an ASSERT, so that this line is reached even
            // when it fails.
            os::failWritesAfter(-1);
            EXPECT_NE(error.find("no space left on the device"), std::string::npos) << error;
            EXPECT_TRUE(os::isFreshDevice(root));
            std::vector<std::string> left;
            // The walk begins at the parent of the device folder, so a half-made folder left
            // beside it under another name is found as well.
            for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) left.push_back(entry.path());
            EXPECT_EQ(left, folderExists ? std::vector<std::string>{root} : std::vector<std::string>{});

            // The same root is used without any cleaning up in between, as a user would do after
            // freeing some space.
            ASSERT_TRUE(os::openDevice(root, data, &error)) << error;
            EXPECT_TRUE(fs::is_regular_file(root + "/Windows/Default.wav"));
            EXPECT_TRUE(fs::is_regular_file(root + "/" + kInstallPath + "/VantrelWorks_GameWon.wav"));
            EXPECT_TRUE(storedKey(readText(root + "/registry.reg"), kInstallerKey).exists);
        }
    }
}

TEST(DeviceFolderChoice, RootErrorsSayTheCause)
{
    TemporaryFolder scratch;
    const std::string file = scratch.path() + "/notes.txt";
    std::ofstream(file) << "mine";
    const std::string foreign = scratch.path() + "/documents";
    fs::create_directory(foreign);
    std::ofstream(foreign + "/letter.txt") << "mine";
    const std::string script = scratch.path() + "/script.txt";
    std::ofstream(script) << "wait 100\n";

    // The cases are a file given as the folder, a path that leads through a file, and a folder
    // with someone's own files in it.
    const std::pair<std::string, std::string> cases[] = {
        {file, "cannot use " + file + " as the device folder: it is a file, not a folder"},
        {file + "/device", "cannot use " + file + "/device as the device folder: a part of the path is a file, not a folder"},
        {foreign, "cannot use " + foreign + " as the device folder: it holds other files and no device of this game"},
    };
    for (const auto& [root, message] : cases) {
        // Playing and reinstalling have to refuse such a root alike, with the same words and the
        // same status.
        for (const std::vector<std::string>& extra : {std::vector<std::string>{"--headless", "--script", script},
                                                      std::vector<std::string>{"--reinstall"}}) {
            std::vector<std::string> arguments = extra;
            arguments.insert(arguments.end(), {"--root", root});
            CommandResult result = runFreecell(arguments);
            EXPECT_EQ(result.status, 1) << root;
            // rfind with position 0 looks at the beginning alone, so a result of 0 means that the
            // output starts with the message.
            EXPECT_EQ(result.output.rfind("freecell: " + message, 0), 0u) << result.output;
            // The advice to reinstall would mislead here, since no reinstall can turn these paths
            // into a device.
            EXPECT_EQ(result.output.find("reinstall application"), std::string::npos) << result.output;
        }
    }
    // The refused folder must hold its one letter and nothing else, so neither command left a
    // trace in it.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(foreign), fs::directory_iterator()),
              std::vector<fs::path>{foreign + "/letter.txt"});
}

TEST(DeviceFolderChoice, InAFolderTheUserMayNotWriteANewDeviceIsRefusedWithTheCauseAnEmptyOneIsSetUp)
{
    TemporaryFolder scratch;
    const std::string locked = scratch.path() + "/locked";
    // The inner folder is made first because nothing can be created in the outer one once its
    // write bits are gone. It keeps its own write permission, which makes it usable though it
    // cannot be replaced.
    fs::create_directories(locked + "/ready");
    std::ofstream(scratch.path() + "/script.txt") << "wait 100\n";
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // A privileged user is not held back by permission bits. The touch shows whether the lock
    // works for the user the program will run as; if it does not, the test would prove nothing and
    // is skipped.
    if (runWithErrors(asPlainUser({"touch", locked + "/probe"})).status == 0) {
        // The write bits are given back before skipping so that the temporary folder can be
        // deleted.
        fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
        GTEST_SKIP() << "this user may write into read-only folders, and cannot give that up";
    }
    auto start = [&](const std::string& root) {
        // The child starts in the scratch folder, which is how the relative name script.txt is
        // found.
        return runWithErrors(asPlainUser({FREECELL_BINARY, "--headless", "--script", "script.txt", "--root", root}),
                             scratch.path());
    };
    CommandResult refused = start(locked + "/device");
    CommandResult inPlace = start(locked + "/ready");
    // Both runs are done before the folder is unlocked, and the checks come after, so a failed
    // check cannot leave a folder that resists deletion.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "freecell: cannot make the device folder " + locked + "/device: permission denied\n");
    // An empty folder of its own that cannot be replaced whole is set up inside.
    EXPECT_EQ(inPlace.status, 0) << inPlace.output;
    EXPECT_TRUE(fs::is_regular_file(locked + "/ready/Windows/Default.wav"));
    EXPECT_TRUE(storedKey(readText(locked + "/ready/registry.reg"), kInstallerKey).exists);
}

}  // namespace
