// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing lost, whatever happens to the device folder: each damage built in a device that has been
// played on, started, repaired with --reinstall and started again, with every value and record that
// the damage left compared; what stands in a file's place moved aside by the reinstall; bounded input
// and output that cannot be written; the install files of an older version brought up to date.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HeadlessRun.h"
#include "PersistenceSupport.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Builds a device folder with a short headless run, fills its registry and record file with known
// values, harms it in one way and runs the real program on it as a child process. PlayedFolder
// supplies the steps: start plays past the splash and reads the state the game wrote, reinstall
// runs the repair, and the expect methods compare the outcome with the known values. The
// parameterised tests take their harm from the kDamages and kStandIns tables. Order matters,
// because a start may already move a damaged file aside before the reinstall sees it. One test
// needs no played device and tries bad scripts and outputs.
constexpr const char* kInstallPath = "IPSM/Program Files/Vantrel Works/Tolvane";
constexpr const char* kInstallerKey = "SOFTWARE\\Apps\\Vantrel Works Tolvane";

// What the played device holds: counts past the phone's 998 among them.
const std::map<std::string, int32_t> kPlayedValues = {
    {"CardBack", 2},       {"AnimationSpeed", 3}, {"SoundsOn", 0},      {"AutoplayHomecells", 0},
    {"LongestStreak", 9},  {"CurrentStreak", 4},  {"GamesPlayed", 1017}, {"GamesWon", 400},
    {"GameNum", 4242},
};
const std::vector<int32_t> kWon = {5, 9, 123456};
const std::vector<int32_t> kLost = {7, 99};

// The state's name of each stored value the game shows.
const std::map<std::string, std::string> kStateNames = {
    {"CardBack", "cardBackChoice"},   {"AnimationSpeed", "animationSpeed"}, {"LongestStreak", "longestStreak"},
    {"CurrentStreak", "currentStreak"}, {"GamesPlayed", "gamesPlayed"},   {"GamesWon", "gamesWon"},
    {"GameNum", "gameNumber"},
};

// The program with the arguments (as a plain user, without root's override of file rights, when
// asked), its standard output and error together.
CommandResult freecell(std::vector<std::string> arguments, bool plainUser = false)
{
    // The program's path goes in front of its arguments, before asPlainUser wraps the complete
    // command.
    arguments.insert(arguments.begin(), FREECELL_BINARY);
    return runWithErrors(plainUser ? asPlainUser(arguments) : arguments, ".", std::chrono::milliseconds(120000));
}

class PlayedFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This run creates the folder with its registry and install files. It has ended before the
        // files are edited below, so the program cannot write its own values over the edits.
        ASSERT_EQ(run.run("wait 100\n").status, 0);
        std::string hive = readText(hivePath());
        // Each edit works on the text the edit before returned, so the hive is written once with
        // all the values in it.
        for (const auto& [name, value] : kPlayedValues) hive = editHive(hive, kSettingsKey, name, value);
        writeText(hivePath(), hive);
        writeBytes(records(), recordFile(kWon, kLost));
    }

    std::string hivePath() const { return run.device + "/registry.reg"; }
    std::string records() const { return run.device + "/" + kInstallPath + "/GamesWon.txt"; }
    std::string installed(const std::string& name) const { return run.device + "/" + kInstallPath + "/" + name; }
    static void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    // A start that plays on past the splash (and a recovery notice), then stops with the state; null
    // when the game did not get that far.
    nlohmann::json start(std::string* errors, bool plainUser = false)
    {
        // Without this, a start that fails would hand back the state of an earlier start, and a
        // test that expects null would see old values.
        fs::remove(run.path("started.json"));
        std::ofstream(run.path("start.txt")) << "wait 5500\nstate " << run.path("started.json") << "\n";
        // The exit status is not asserted here, since some damages are meant to stop the start. It
        // heads the errors text instead, where the caller can search or print it.
        CommandResult result =
            freecell({"--headless", "--script", run.path("start.txt"), "--root", run.device}, plainUser);
        *errors = "exit " + std::to_string(result.status) + ":\n" + result.output;
        return run.state("started.json");
    }

    CommandResult reinstall(bool plainUser = false) { return freecell({"--reinstall", "--root", run.device}, plainUser); }

    // Every value in the list as the game shows it and as the hive holds it.
    void expectValues(const nlohmann::json& state, const std::set<std::string>& names, const std::string& when)
    {
        StoredKey stored = storedKey(readText(hivePath()), kSettingsKey);
        for (const std::string& name : names) {
            EXPECT_EQ(stored.dwords[name], kPlayedValues.at(name)) << when << ": " << name << " in the hive";
            // SoundsOn and AutoplayHomecells have no entry in kStateNames. AutoplayHomecells is
            // compared in the hive alone, and SoundsOn is compared below because the state holds
            // it as a boolean, not a number.
            if (kStateNames.count(name)) {
                EXPECT_EQ(state[kStateNames.at(name)], kPlayedValues.at(name)) << when << ": " << name;
            }
        }
        if (names.count("SoundsOn")) {
            EXPECT_EQ(state["soundsOn"], false) << when;
        }
    }

    void expectRecords(const nlohmann::json& state, const std::vector<int32_t>& won, const std::vector<int32_t>& lost,
                       const std::string& when)
    {
        // JSON arrays are compared in order, so records that came back complete but rearranged
        // would fail too.
        EXPECT_EQ(state["wonGames"], nlohmann::json(won)) << when;
        EXPECT_EQ(state["lostGames"], nlohmann::json(lost)) << when;
    }

    HeadlessRun run;
};

std::set<std::string> allValues()
{
    std::set<std::string> names;
    for (const auto& entry : kPlayedValues) names.insert(entry.first);
    return names;
}

std::set<std::string> allValuesBut(const std::string& lost)
{
    std::set<std::string> names = allValues();
    names.erase(lost);
    return names;
}

// --- salvage: the settings store and the record file ----------------------------------------------

struct Damage {
    const char* name;
    std::function<void(const std::string& device)> apply;
    std::set<std::string> valuesKept;       // after the start and after the repair
    std::vector<int32_t> won, lost;         // the records after the repair
    const char* copyKept;                   // the file kept beside as .damaged, or null
    const char* startSays;                  // what the first start says on standard error
    // When false, the test expects a null state from the first start and skips the checks of its
    // values and of the .damaged copy.
    bool startPlays = true;                 // the first start gets past its start-up
    bool plainUser = false;                 // the runs go without root's override of file rights
    // Gives back the file rights that apply took away, so the test can read the files itself and
    // the last start can run with ordinary rights. Null where there is nothing to undo.
    std::function<void(const std::string& device)> lift = nullptr;  // undone before the last start
};

// GoogleTest finds this function through the argument's type and prints the damage's name in a
// failure, instead of the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

std::string junkLines()
{
    // Three broken lines: stray bytes, a key header without its closing bracket, and a value cut
    // off within its type. Each ends in a newline, so a good line that follows the junk stays
    // whole.
    return "\x9f\x01\xff junk\n[HKEY_\x01garbled\n\"Half\"=dwo\n";
}

std::string recordsOf(const std::string& device) { return device + "/" + kInstallPath + "/GamesWon.txt"; }

void removeLine(const std::string& hive, const std::string& start)
{
    // Erases from the first match up to and including the next newline. The text must occur in the
    // hive, because erasing at npos throws, and it must be the beginning of its line, or the part
    // before it would stay behind.
    std::string text = readText(hive);
    size_t at = text.find(start);
    text.erase(at, text.find('\n', at) + 1 - at);
    std::ofstream(hive, std::ios::binary) << text;
}

// The startSays texts are searched for in the program's output, so a reworded message needs a
// change here too. valuesKept leaves out what the damage itself destroyed: GameNum when its line
// is deleted, AnimationSpeed when it is overwritten. Of the records with -5 and 99999999 among
// them, those two are dropped and the others keep their order.
const Damage kDamages[] = {
    {"a value deleted",
     [](const std::string& d) { removeLine(d + "/registry.reg", "\"GameNum\""); },
     allValuesBut("GameNum"), kWon, kLost, "registry.reg", "the settings in"},
    {"40 garbled bytes at the start of the hive",
     [](const std::string& d) {
         // Writes 0x80 + 7 * i, cut to one byte: 0x80, 0x87 and so on up to 0xFE at i = 18, then
         // 261 becomes 5 at i = 19. The game refuses to start on this hive, yet the reinstall is
         // expected to bring back all the values.
         std::string text = readText(d + "/registry.reg");
         for (size_t i = 0; i < 40; ++i) text[i] = static_cast<char>(0x80 + i * 7);
         std::ofstream(d + "/registry.reg", std::ios::binary) << text;
     },
     allValues(), kWon, kLost, "registry.reg", "Problem:: Configuration Error. Please reinstall application!", false},
    {"junk among the values",
     [](const std::string& d) {
         // The junk goes in at the opening quote of the SoundsOn line, which stays intact behind
         // it, and once more after the last line. Reading must carry on past the first piece to
         // reach the remaining values.
         std::string text = readText(d + "/registry.reg");
         text.insert(text.find("\"SoundsOn\""), junkLines());
         std::ofstream(d + "/registry.reg", std::ios::binary) << text + junkLines();
     },
     allValues(), kWon, kLost, "registry.reg", "line(s) that cannot be read"},
    {"a 4 GiB sparse hive",
     [](const std::string& d) { fs::resize_file(d + "/registry.reg", 4ull << 30); },
     allValues(), kWon, kLost, "registry.reg", "is larger than 16 MiB"},
    {"a hive out of its ranges",
     [](const std::string& d) {
         // The value is well formed, so the line can be read, and it is the range check that must
         // notice 99. That one setting is given up and the others are kept.
         const std::string hive = editHive(readText(d + "/registry.reg"), kSettingsKey, "AnimationSpeed", 99);
         std::ofstream(d + "/registry.reg", std::ios::binary) << hive;
     },
     allValuesBut("AnimationSpeed"), kWon, kLost, "registry.reg", "AnimationSpeed was 99, out of its range 0 to 10"},
    {"a hive that may not be read",
     [](const std::string& d) { ::chmod((d + "/registry.reg").c_str(), 0); },
     allValues(), kWon, kLost, nullptr, "permission denied): the game does not start", false, true,
     [](const std::string& d) { ::chmod((d + "/registry.reg").c_str(), 0644); }},
    {"records with 300 MB of junk after them",
     [](const std::string& d) { fs::resize_file(recordsOf(d), 300ull << 20); },
     allValues(), kWon, kLost, "GamesWon.txt", "bytes after its records; the damaged file is kept"},
    {"records cut short in their lost games",
     [](const std::string& d) { fs::resize_file(recordsOf(d), fs::file_size(recordsOf(d)) - 4); },
     allValues(), kWon, {7}, "GamesWon.txt", "has its lost games cut short"},
    {"records that are no game numbers",
     [](const std::string& d) { writeBytes(recordsOf(d), recordFile({-5, 5, 9, 123456}, {7, 99999999, 99})); },
     allValues(), kWon, kLost, "GamesWon.txt", "2 numbers that are no game number"},
    {"records that may not be read",
     [](const std::string& d) { ::chmod(recordsOf(d).c_str(), 0); },
     allValues(), kWon, kLost, nullptr, "GamesWon.txt (permission denied): it is left as it is", true, true,
     [](const std::string& d) { ::chmod(recordsOf(d).c_str(), 0644); }},
    {"records behind a symbolic link",
     [](const std::string& d) {
         // The records are moved, not deleted, so the link leads to a whole file. The empty lists
         // expected after the repair come from the link not being followed, not from unreadable
         // records.
         fs::rename(recordsOf(d), d + "/../elsewhere.bin");
         fs::create_symlink(d + "/../elsewhere.bin", recordsOf(d));
     },
     allValues(), {}, {}, nullptr, "a symbolic link is in its place, which the game does not follow"},
};

class DamagedFolder : public PlayedFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFolder, KeepsEveryIntactValueAndRecordThroughTheStartAndTheRepair)
{
    const Damage& damage = GetParam();
    // Both files are read before the damage, to show after the lift that a file whose rights were
    // taken away still has its old bytes.
    const std::vector<uint8_t> hiveBefore = readBytes(hivePath());
    const std::vector<uint8_t> recordsBefore = readBytes(records());
    damage.apply(run.device);
    // copyKept may be null, and a std::string must not be built from a null pointer, so an empty
    // text stands in for it.
    const bool hiveDamaged = std::string(damage.copyKept ? damage.copyKept : "") == "registry.reg";
    // The hive is read only below 1 MiB, because the 4 GiB sparse one would otherwise be loaded
    // into memory. An empty text here skips the comparison with the .damaged copy further down.
    const std::string damagedHive = hiveDamaged && fs::file_size(hivePath()) < (1u << 20) ? readText(hivePath()) : "";

    std::string errors;
    nlohmann::json state = start(&errors, damage.plainUser);
    EXPECT_NE(errors.find(damage.startSays), std::string::npos) << errors;
    EXPECT_EQ(errors.find("cannot write"), std::string::npos) << "a reading problem named as a writing one: " << errors;
    // Works in both directions: a refused start must leave no state, and a start that is to play
    // must leave one.
    EXPECT_EQ(state.is_null(), !damage.startPlays) << errors;
    if (damage.startPlays) {
        expectValues(state, damage.valuesKept, "the first start");
    }
    if (damage.copyKept != nullptr && damage.startPlays) {
        const std::string copy = std::string(damage.copyKept) == "registry.reg" ? hivePath() : records();
        EXPECT_TRUE(fs::is_regular_file(copy + ".damaged")) << errors;
        if (!damagedHive.empty()) {
            EXPECT_EQ(readText(copy + ".damaged"), damagedHive);
        }
    }

    CommandResult repaired = reinstall(damage.plainUser);
    // This is the one damage that the reinstall is expected to fail on. Records that may not be
    // read still let it end with status 0.
    if (std::string(damage.name) == "a hive that may not be read") {
        EXPECT_EQ(repaired.status, 1) << repaired.output;
        EXPECT_NE(repaired.output.find("permission denied"), std::string::npos) << repaired.output;
    } else {
        EXPECT_EQ(repaired.status, 0) << repaired.output;
    }
    if (damage.lift) {
        // A file that may not be read is never replaced, by the game or by the reinstall.
        damage.lift(run.device);
        EXPECT_EQ(readBytes(hivePath()), hiveBefore);
        EXPECT_EQ(readBytes(records()), recordsBefore);
    }
    // This start goes without plainUser even where the first one had it, since lift has restored
    // the rights by now.
    state = start(&errors);
    ASSERT_FALSE(state.is_null()) << errors;
    EXPECT_EQ(state["systemBoxes"], nlohmann::json::array()) << errors;
    expectValues(state, damage.valuesKept, "after the repair");
    expectRecords(state, damage.won, damage.lost, "after the repair");
    // A further reinstall must find nothing to do, so neither the repair nor the start after it
    // may leave the folder half mended. Comparing the complete output also rules out extra lines.
    EXPECT_EQ(reinstall().output, "The device folder " + fs::absolute(run.device).string() + " is whole: nothing to put back.\n");
}

INSTANTIATE_TEST_SUITE_P(Salvage, DamagedFolder, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "a 4 GiB sparse hive" becomes "a4GiBsparsehive". The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// The reinstall run before any start reads back what the damaged files hold, and says what it could not.
TEST_F(PlayedFolder, AReinstallBeforeAnyStartReadsBackTheDamagedStoreAndRecords)
{
    removeLine(hivePath(), "\"GamesWon\"");
    removeLine(hivePath(), "\"GameNum\"");
    std::vector<uint8_t> cut = recordFile(kWon, kLost);
    // Four bytes hold one number, so this takes away the last lost game, 99. Three won games and
    // one lost game remain, the counts expected in the output below.
    cut.resize(cut.size() - 4);
    writeBytes(records(), cut);

    // With no start before it, the reinstall has to do the reading back itself. In the
    // DamagedFolder test a start may have mended the files already.
    CommandResult repaired = reinstall();
    ASSERT_EQ(repaired.status, 0) << repaired.output;
    for (const char* line : {"  read back the options and statistics\n", "  read back 3 won and 1 lost games into GamesWon.txt\n",
                             "What could not be read back:\n", "  GamesWon (it takes its first value)\n",
                             "  GameNum (it takes its first value)\n", "has its lost games cut short"}) {
        EXPECT_NE(repaired.output.find(line), std::string::npos) << line << " in\n" << repaired.output;
    }
    EXPECT_TRUE(fs::is_regular_file(hivePath() + ".damaged"));
    EXPECT_EQ(readBytes(records() + ".damaged"), cut);
    std::string errors;
    nlohmann::json state = start(&errors);
    ASSERT_FALSE(state.is_null()) << errors;
    EXPECT_EQ(state["messages"], nlohmann::json::array()) << "the store is whole again: no recovery notice";
    std::set<std::string> kept = allValues();
    kept.erase("GamesWon");
    kept.erase("GameNum");
    expectValues(state, kept, "after the repair");
    expectRecords(state, kWon, {7}, "after the repair");
}

// --- what stands in a file's place ------------------------------------------------------------------

struct StandIn {
    const char* path;         // below the device folder
    const char* kind;         // as the reinstall names it
    bool settingsKept;        // the registry was not the file replaced
    bool recordsKept;         // the records were not inside what was replaced
};

// Both parts are printed, because the same path occurs in several rows with different kinds.
void PrintTo(const StandIn& standIn, std::ostream* out) { *out << standIn.path << " as " << standIn.kind; }

// The kind chooses what the test builds and is also searched for in the output, so its text must
// match both the branches below and the program's wording. A kind that no branch knows would make
// a FIFO. The IPSM row loses the records because GamesWon.txt lies below that folder.
const StandIn kStandIns[] = {
    {"registry.reg", "a folder", false, true},
    {"registry.reg", "a symbolic link", false, true},
    {"IPSM/Program Files/Vantrel Works/Tolvane/Freecell_Images.bmp", "a folder", true, true},
    {"IPSM/Program Files/Vantrel Works/Tolvane/Freecell_Images.bmp", "a symbolic link", true, true},
    {"Windows", "a symbolic link", true, true},
    {"Windows", "a file", true, true},
    {"IPSM", "a file", true, false},
    {"IPSM/Program Files/Vantrel Works/Tolvane/VantrelWorks_Cardflick.wav", "a special file (FIFO, socket or device)", true, true},
    {"Windows/Default.wav", "a special file (FIFO, socket or device)", true, true},
};

class StandInFolder : public PlayedFolder, public ::testing::WithParamInterface<StandIn> {};

TEST_P(StandInFolder, TheReinstallMovesItAsideAndPutsTheFileBack)
{
    const StandIn& standIn = GetParam();
    const std::string path = run.device + "/" + standIn.path;
    fs::remove_all(path);
    const std::string kind = standIn.kind;
    if (kind == "a folder") {
        // The folder gets something inside it, so that it is not empty and has to be moved aside
        // as a whole.
        fs::create_directories(path + "/inside");
    } else if (kind == "a symbolic link") {
        // The link leads to an existing folder, so a check that follows links would take the one
        // at Windows for a proper folder.
        fs::create_symlink(run.folder, path);
    } else if (kind == "a file") {
        std::ofstream(path) << "not a folder";
    } else {
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }

    CommandResult repaired = reinstall();  // must not wait on a FIFO
    ASSERT_EQ(repaired.status, 0) << repaired.output;
    EXPECT_NE(repaired.output.find("  moved aside " + std::string(standIn.path) + " (" + kind + ") as " + standIn.path +
                                   ".damaged\n"),
              std::string::npos)
        << repaired.output;
    // symlink_status looks at the entry itself. A plain exists on the path would follow a moved
    // link and judge its target instead.
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".damaged"))) << "what stood there is kept";
    // All three files are compared in each row, whichever path was replaced, so files that went
    // with a folder must be put back and the others must still be right.
    for (const char* file : {"Windows/Default.wav", "IPSM/Program Files/Vantrel Works/Tolvane/Freecell_Images.bmp",
                             "IPSM/Program Files/Vantrel Works/Tolvane/VantrelWorks_Cardflick.wav"}) {
        const std::string name = fs::path(file).filename().string();
        EXPECT_EQ(readBytes(run.device + "/" + file), readBytes(os::findDataFolder() + "/" + name)) << file;
    }
    std::string errors;
    nlohmann::json state = start(&errors);
    ASSERT_FALSE(state.is_null()) << errors;
    EXPECT_EQ(state["systemBoxes"], nlohmann::json::array()) << errors;
    if (standIn.settingsKept) {
        expectValues(state, allValues(), "after the repair");
    }
    if (standIn.recordsKept) {
        expectRecords(state, kWon, kLost, "after the repair");
    }
}

INSTANTIATE_TEST_SUITE_P(Reinstall, StandInFolder, ::testing::ValuesIn(kStandIns),
                         [](const ::testing::TestParamInfo<StandIn>& info) {
                             // Path and kind are joined without their punctuation. GoogleTest
                             // refuses duplicate names, and the index at the end rules them out
                             // whatever the stripping leaves.
                             std::string name;
                             for (const char* c : {info.param.path, info.param.kind}) {
                                 for (; *c != '\0'; ++c) {
                                     if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                                 }
                             }
                             return name + std::to_string(info.index);
                         });

// --- bounded input, output that cannot be written ----------------------------------------------------

TEST(BoundedRuns, ScriptsAreBoundedAndOutputThatCannotBeWrittenEndsTheRunWithStatusOne)
{
    TemporaryFolder scratch;
    const std::string big = scratch.path() + "/big.txt";
    {
        // The inner block closes this stream, so the whole script is on disk before the program
        // reads it.
        std::ofstream out(big, std::ios::binary);
        std::string line = "wait 1\n";
        // The condition looks at the bytes written before the line, so the last line crosses the
        // limit: 2396746 lines of 7 bytes make 16777222 bytes, 6 more than 16 MiB.
        for (size_t written = 0; written <= (16u << 20); written += line.size()) out << line;
    }
    const std::string nul = scratch.path() + "/nul.txt";
    // There is no newline in it, so the program meets a single line of 1 << 20 = 1048576 bytes,
    // the number its message must give.
    std::ofstream(nul, std::ios::binary) << std::string(1 << 20, '\0');
    auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(scratch.path() + "/" + name) << text;
        return scratch.path() + "/" + name;
    };
    struct Case {
        const char* name;
        std::string script;
        // In the cases below, 2 stands for a script that is refused, 1 for output that cannot be
        // written and 0 for a run that succeeds.
        int status;
        const char* says;
    };
    // /dev/zero has no end, so the limit must stop the reading itself; waiting for the end of the
    // file would take forever. /dev/full can be opened but fails a write with "no space left". The
    // last row is the counterpart that works: the state written to a special file must arrive
    // there.
    const Case cases[] = {
        {"a script of more than 16 MiB", big, 2, "is larger than 16 MiB, the most a script may hold"},
        {"an endless script", "/dev/zero", 2, "is larger than 16 MiB"},
        {"a line of a million NUL bytes", nul, 2, "...' (1048576 bytes)"},
        {"a state to a full disk", script("state.txt", "wait 100\nstate /dev/full\n"), 1, "cannot write /dev/full: no space left"},
        {"the solver's answer to a full disk", script("assist.txt", "wait 2500\nassist /dev/full\n"), 1, "cannot write /dev/full"},
        {"a shot to a full disk", script("shot.txt", "wait 100\nshot /dev/full\n"), 1, "cannot write /dev/full"},
        {"the window to a full disk", script("window.txt", "wait 100\nshot-window /dev/full\n"), 1, "cannot write /dev/full"},
        {"a state into a folder", script("folder.txt", "wait 100\nstate " + scratch.path() + "\n"), 1, "cannot write"},
        {"a state to standard output", script("stdout.txt", "wait 100\nstate /dev/stdout\n"), 0, "\"screenState\": 1"},
    };
    for (const Case& c : cases) {
        CommandResult result = freecell({"--headless", "--script", c.script});
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.output.substr(0, 400);
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.name << ": " << result.output.substr(0, 400);
        // The line of NUL bytes alone is far longer than this, so the message has to shorten what
        // it quotes.
        EXPECT_LT(result.output.size(), 4096u) << c.name << ": an error is a line, not the script";
    }
    // A writer that renames a finished file over its target could turn /dev/full into a regular
    // file when it has the rights to do so. The cases above would then no longer test a full disk.
    EXPECT_TRUE(fs::exists("/dev/full") && !fs::is_regular_file("/dev/full")) << "the device was replaced";
}

// --- upgrades -----------------------------------------------------------------------------------------

// A device made by the previous version: its install files were that version's and its installer key
// has no DataVersion. FREECELL_PREVIOUS_BINARY names that program to make it; otherwise it is built
// by hand as the previous version left it.
TEST_F(PlayedFolder, AnOlderVersionsInstallFilesAreReplacedAtStartAndEverySettingAndRecordIsKept)
{
    if (const char* previous = std::getenv("FREECELL_PREVIOUS_BINARY")) {
        TemporaryFolder older;
        std::ofstream(older.path() + "/script.txt") << "wait 100\n";
        const std::string device = older.path() + "/device";
        ASSERT_EQ(runWithErrors({previous, "--headless", "--script", older.path() + "/script.txt", "--root", device}).status, 0);
        // The device from SetUp is thrown away for the one the older program made, so the played
        // values and records have to be put in again. The other branch keeps SetUp's device and
        // needs neither.
        fs::remove_all(run.device);
        fs::copy(device, run.device, fs::copy_options::recursive);
        std::string hive = readText(hivePath());
        for (const auto& [name, value] : kPlayedValues) hive = editHive(hive, kSettingsKey, name, value);
        writeText(hivePath(), hive);
        writeBytes(records(), recordFile(kWon, kLost));
    } else {
        os::Hive hive = os::Hive::parse(readText(hivePath()));
        os::HiveKey* key = hive.find(kInstallerKey);
        ASSERT_NE(key, nullptr);
        // Drops all the values but InstallDir, DataVersion among them. remove_if moves the kept
        // values to the front, and erase then cuts off what is left behind them.
        key->values.erase(std::remove_if(key->values.begin(), key->values.end(),
                                         [](const os::HiveValue& v) { return v.name != "InstallDir"; }),
                          key->values.end());
        writeText(hivePath(), hive.serialize());
    }
    // The older pictures and sounds.
    for (const char* name : {"Freecell_Images.bmp", "VantrelWorks_GameWon.wav"}) {
        std::vector<uint8_t> bytes = readBytes(installed(name));
        // One byte in the middle changes and the length stays the same, so the size does not tell
        // the older file from the current one. XOR with a value other than zero is certain to
        // change the byte.
        bytes[bytes.size() / 2] ^= 0x55;
        writeBytes(installed(name), bytes);
    }
    std::vector<uint8_t> olderSound = readBytes(run.device + "/Windows/Default.wav");
    olderSound.back() ^= 1;
    writeBytes(run.device + "/Windows/Default.wav", olderSound);

    std::string errors;
    nlohmann::json state = start(&errors);
    ASSERT_FALSE(state.is_null()) << errors;
    EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
    EXPECT_EQ(state["systemBoxes"], nlohmann::json::array()) << errors;
    EXPECT_EQ(state["messages"], nlohmann::json::array()) << errors;
    for (const char* name : {"Freecell_Images.bmp", "VantrelWorks_GameWon.wav", "VantrelWorks_Cardflick.wav"}) {
        EXPECT_EQ(readBytes(installed(name)), readBytes(os::findDataFolder() + "/" + name)) << name;
    }
    EXPECT_EQ(readBytes(run.device + "/Windows/Default.wav"), readBytes(os::findDataFolder() + "/Default.wav"));
    // Older files are to be replaced without being treated as damage, so nothing moved aside may
    // turn up anywhere below the device folder.
    for (const auto& entry : fs::recursive_directory_iterator(run.device)) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
    expectValues(state, allValues(), "after the upgrade");
    expectRecords(state, kWon, kLost, "after the upgrade");
    EXPECT_EQ(reinstall().output, "The device folder " + fs::absolute(run.device).string() + " is whole: nothing to put back.\n");

    // A file changed on a device of this version is damage, not an older version: it waits for the reinstall.
    writeBytes(installed("VantrelWorks_Cardflick.wav"), {1, 2, 3});
    // The first start has brought the device up to date, so a differing file now has another
    // meaning: this start must leave the three bytes alone, and the reinstall after it puts the
    // sound back.
    start(&errors);
    EXPECT_EQ(readBytes(installed("VantrelWorks_Cardflick.wav")), (std::vector<uint8_t>{1, 2, 3}));
    CommandResult repaired = reinstall();
    EXPECT_NE(repaired.output.find("put back VantrelWorks_Cardflick.wav (damaged)"), std::string::npos) << repaired.output;
}

}  // namespace
