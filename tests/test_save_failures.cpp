// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail are said, not silent: each file left unsaved gives a line on standard error with
// its cause, the backend hears of it (the desktop tells its user once), the old files stay whole and
// the game plays on. Shown on a full disk, a read-only device folder and a folder in a file's place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "HeadlessRun.h"
#include "PersistenceSupport.h"
#include "TemporaryFolder.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/savefailures.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

constexpr const char* kInstallPath = "IPSM/Program Files/Vantrel Works/Tolvane";

// Hears what the device tells the backend.
class ListeningBackend : public headless::HeadlessBackend {
public:
    ListeningBackend() : HeadlessBackend({}, 100000) {}
    void fileNotSaved(const std::string& folder, const std::string& reason) override
    {
        heard.push_back(folder + ": " + reason);
    }
    std::vector<std::string> heard;
};

bool writeThroughTheDevice(const wchar_t* path)
{
    os::HANDLE file = os::CreateFileW(path, os::GENERIC_WRITE, 0, nullptr, os::CREATE_ALWAYS, 0, nullptr);
    if (file == os::INVALID_HANDLE_VALUE) return false;
    os::DWORD written = 0;
    os::WriteFile(file, "data", 4, &written, nullptr);
    return os::CloseHandle(file) != 0;
}

TEST(SaveFailures, EachUnsavedFileIsSaidWithItsCause)
{
    TemporaryDevice device;
    ListeningBackend listener;
    os::installBackend(&listener);
    const std::pair<int, const char*> causes[] = {
        {ENOSPC, "no space left on the device"},
        {EDQUOT, "no space left on the device"},
        {EACCES, "permission denied"},
        {EROFS, "the file system is read-only"},
        {EIO, "input/output error"},
    };
    for (const auto& [cause, words] : causes) {
        ::testing::internal::CaptureStderr();
        os::failWritesAfter(0, cause);
        EXPECT_FALSE(writeThroughTheDevice(L"\\Windows\\saved.bin"));
        os::failWritesAfter(-1);
        std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, "freecell: progress not saved: cannot write " + device.file("Windows/saved.bin") + ": " +
                              words + "\n");
    }
    EXPECT_EQ(listener.heard.size(), std::size(causes));
    EXPECT_EQ(listener.heard.front(), os::deviceRoot() + ": no space left on the device");
    // A set-up's own failures are reported by it, not as lost progress.
    {
        os::QuietSaveReports quiet;
        ::testing::internal::CaptureStderr();
        os::failWritesAfter(0);
        EXPECT_FALSE(writeThroughTheDevice(L"\\Windows\\saved.bin"));
        os::failWritesAfter(-1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    os::installBackend(&testBackend());
}

class UnsavedProgress : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run.run("wait 100\n").status, 0);
        writeBytes(records(), recordFile({5, 9}, {7}));
        writeText(hivePath(), editHive(readText(hivePath()), kSettingsKey, "GamesPlayed", 12));
        hiveBefore = readText(hivePath());
        recordsBefore = readBytes(records());
        std::ofstream(run.path("play.txt")) << "wait 2100\nkey soft1\nevent focus-lost\nwait 100\n"
                                               "event focus-gained\nwait 100\nstate played.json\n";
    }
    void TearDown() override
    {
        // A folder left read-only would keep the scratch folder from being removed.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(run.device, ec)) {
            if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::permissions(run.device, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    std::string hivePath() const { return run.device + "/registry.reg"; }
    std::string records() const { return run.device + "/" + kInstallPath + "/GamesWon.txt"; }
    static void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    CommandResult play(const std::vector<std::string>& command) { return runWithErrors(command, run.folder); }
    std::vector<std::string> game() const
    {
        return {FREECELL_BINARY, "--headless", "--script", run.path("play.txt"), "--root", run.device};
    }

    // The game played on and the files it could not replace are as they were; each unsaved file was
    // named with the cause at the start's save and at the focus loss's.
    void expectSaidAndKept(const CommandResult& result, const std::vector<std::string>& unsaved, const std::string& cause)
    {
        EXPECT_EQ(result.status, 0) << result.output;
        nlohmann::json state = run.state("played.json");
        ASSERT_FALSE(state.is_null()) << result.output;
        EXPECT_EQ(state["gamesPlayed"], 13) << "the abandoned game is counted in play";
        for (const std::string& file : unsaved) {
            std::string line = "freecell: progress not saved: cannot write " + file + ": " + cause + "\n";
            size_t first = result.output.find(line);
            EXPECT_NE(first, std::string::npos) << line << "is not in\n" << result.output;
            EXPECT_NE(result.output.find(line, first + 1), std::string::npos) << "said only once:\n" << result.output;
        }
        if (fs::is_regular_file(records())) {
            EXPECT_EQ(readBytes(records()), recordsBefore);
        }
        if (unsaved.size() > 1) {
            EXPECT_EQ(readText(hivePath()), hiveBefore);
        }
    }

    HeadlessRun run;
    std::string hiveBefore;
    std::vector<uint8_t> recordsBefore;
};

TEST_F(UnsavedProgress, AFolderInPlaceOfTheRecordFile)
{
    fs::remove(records());
    fs::create_directory(records());
    CommandResult result = play(game());
    expectSaidAndKept(result, {records()}, "a folder is in its place");
    EXPECT_TRUE(fs::is_directory(records()));
    // The hive beside it is saved as ever.
    EXPECT_EQ(storedKey(readText(hivePath()), kSettingsKey).dwords["GamesPlayed"], 13);
}

TEST_F(UnsavedProgress, AReadOnlyDeviceFolder)
{
    for (const std::string& folder : {run.device, run.device + "/" + kInstallPath}) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    if (runCommand(asPlainUser({"sh", "-c", "touch \"$0\"/probe", run.device}), environmentWith({}, {})).status == 0) {
        GTEST_SKIP() << "this user may write into read-only folders, and cannot give that up";
    }
    CommandResult result = play(asPlainUser(game()));
    expectSaidAndKept(result, {hivePath(), records()}, "permission denied");
}

TEST_F(UnsavedProgress, AFullDisk)
{
    // A small file system of its own, in a user and mount namespace of the test's.
    const std::string mounted = run.folder + "/small";
    fs::create_directory(mounted);
    const std::string inside =
        "mount -t tmpfs -o size=1m tmpfs \"$0\" || exit 97\n"
        "cp -a \"$1\" \"$0/device\" && cp \"$2\" \"$0/play.txt\" || exit 98\n"
        "dd if=/dev/zero of=\"$0/filler\" bs=4096 >/dev/null 2>&1\n"
        "\"$3\" --headless --script \"$0/play.txt\" --root \"$0/device\"\n"
        "status=$?\n"
        "cp -a \"$0/device/.\" \"$1/\"\n"
        "exit $status\n";
    CommandResult result = play({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", inside, mounted,
                                 run.device, run.path("play.txt"), FREECELL_BINARY});
    if (result.status == 97 || result.output.find("unshare: ") != std::string::npos) {
        GTEST_SKIP() << "no small file system can be mounted here: " << result.output;
    }
    // The files were named by their place in the small file system.
    std::string device = mounted + "/device";
    std::string output = result.output;
    for (const std::string& from : {device + "/" + kInstallPath + "/GamesWon.txt", device + "/registry.reg"}) {
        size_t at = 0;
        std::string to = from == device + "/registry.reg" ? hivePath() : records();
        while ((at = output.find(from, at)) != std::string::npos) output.replace(at, from.size(), to);
    }
    result.output = output;
    expectSaidAndKept(result, {hivePath(), records()}, "no space left on the device");
}

}  // namespace
