// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated device against hostile or damaged contents: links, oversized files, odd hive values,
// file calls at their edges, an incomplete data folder, and scripts that hold nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "TemporaryFolder.h"
#include "TestBackend.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/hive.h"
#include "platform/os/registry.h"
#include "platform/os/wide.h"

using testing_support::TemporaryDevice;
using testing_support::TemporaryFolder;

namespace fs = std::filesystem;

namespace {

// Exercises the emulated file, registry and hive calls against real host folders, judging both
// what the calls return and what is left on disk. The tests that need a device make a
// TemporaryDevice, so device paths such as \f.bin resolve into a host folder the test can prepare
// and inspect directly. A second TemporaryFolder stands for the world outside the device, where
// nothing may change. Failures to store can surface at the close of a handle or key, so the result
// of closing is checked as part of the outcome. The hive value tests work on os::Hive in memory,
// and the last test runs the built program as a child process.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Share mode, security attributes, flags and template stay at zero or null, so the tests vary just
// the access and the creation mode. A failed open gives INVALID_HANDLE_VALUE, not null, and an
// opened handle is the caller's to close.
os::HANDLE openFile(const wchar_t* path, os::DWORD access, os::DWORD creation)
{
    return os::CreateFileW(path, access, 0, nullptr, creation, 0, nullptr);
}

// True means that opening, writing and closing went well together. The length comes from strlen,
// so the text goes out without its terminator.
bool writeFile(const wchar_t* path, const char* text)
{
    os::HANDLE file = openFile(path, os::GENERIC_WRITE, os::CREATE_ALWAYS);
    if (file == os::INVALID_HANDLE_VALUE) return false;
    os::DWORD written = 0;
    bool ok = os::WriteFile(file, text, static_cast<os::DWORD>(std::strlen(text)), &written, nullptr);
    // CloseHandle stands on the left of && so that the handle is released even when the write
    // failed.
    return os::CloseHandle(file) && ok;
}

// Three kinds of link are planted: a folder outside, a file outside, and a folder that lies within
// the device itself. The last one shows that a link is refused for being a link, not for where it
// leads.
TEST(DeviceLinks, LinksInsideTheDeviceAreRefusedWhereverTheyPoint)
{
    TemporaryDevice device;
    TemporaryFolder outside;
    std::ofstream(outside.path() + "/secret.txt") << "outside";
    fs::create_directory_symlink(outside.path(), device.file("Out"));
    fs::create_symlink(outside.path() + "/secret.txt", device.file("secret.txt"));
    fs::create_directory_symlink(device.file("Windows"), device.file("Inside"));

    // The final path names a file that does not exist yet; followed through the Out link,
    // CREATE_ALWAYS would make it in the outside folder.
    for (const wchar_t* path : {L"\\Out\\secret.txt", L"\\secret.txt", L"\\Inside\\Default.wav", L"\\Out\\new.txt"}) {
        EXPECT_FALSE(os::hostPath(path)) << os::toUtf8(path);
        EXPECT_EQ(openFile(path, os::GENERIC_READ, os::OPEN_EXISTING), os::INVALID_HANDLE_VALUE);
        // Had the link been followed, this open would have emptied secret.txt, which is why its
        // contents are compared after the loop.
        EXPECT_FALSE(writeFile(path, "written")) << os::toUtf8(path);
    }
    EXPECT_FALSE(os::DeleteFileW(L"\\secret.txt"));
    EXPECT_EQ(readText(outside.path() + "/secret.txt"), "outside");
    EXPECT_FALSE(fs::exists(outside.path() + "/new.txt"));
    // A path below a part that does not exist yet is still a path of the device.
    EXPECT_EQ(*os::hostPath(L"\\NotYet\\file.txt"), device.file("NotYet/file.txt"));
}

TEST(DeviceLinks, ALinkLeftAtTheTemporaryNameIsNotFollowed)
{
    TemporaryDevice device;
    TemporaryFolder outside;
    std::string victim = outside.path() + "/victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, device.file("data.bin.tmp"));
    // The write has to succeed although the temporary name is already taken. Opened through the
    // link, that name would send "new" into victim.txt.
    ASSERT_TRUE(writeFile(L"\\data.bin", "new"));
    EXPECT_EQ(readText(device.file("data.bin")), "new");
    EXPECT_EQ(readText(victim), "keep");
    // Reading data.bin follows links, so its contents alone would not show whether the link itself
    // had been moved into place.
    EXPECT_FALSE(fs::is_symlink(device.file("data.bin")));
}

TEST(DeviceLinks, ALinkedHiveIsNeitherReadNorWrittenThrough)
{
    TemporaryDevice device;
    TemporaryFolder outside;
    std::string elsewhere = outside.path() + "/other.reg";
    std::ofstream(elsewhere) << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Planted]\n";
    // The device already has a regular hive here, and create_symlink fails on a name that exists.
    fs::remove(device.file("registry.reg"));
    fs::create_symlink(elsewhere, device.file("registry.reg"));
    std::string error;
    // Opening the same folder again makes the registry come from what is now on disk instead of
    // what was loaded before the link was planted.
    ASSERT_TRUE(os::openDevice(device.path, "", &error)) << error;
    os::HKEY key = nullptr;
    EXPECT_EQ(os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, L"Planted", 0, 0, &key), os::ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(os::RegCreateKeyExW(os::HKEY_LOCAL_MACHINE, L"Software\\Test", 0, nullptr, 0, os::KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
              os::ERROR_SUCCESS);
    // The key could be created, since that changes the registry in memory; the refusal to write
    // through the link is reported when the key is closed.
    EXPECT_NE(os::RegCloseKey(key), os::ERROR_SUCCESS);
    EXPECT_EQ(readText(elsewhere).find("Test"), std::string::npos);
}

// A damaged file far larger than any of the game's gives what it starts with, no more, so that what
// it still holds can be read; rewritten, it must be cut where the game ends it, or its unread tail
// would be lost.
TEST(DeviceFiles, AnOversizedFileIsReadNoFurtherThanTheLimit)
{
    TemporaryDevice device;
    { std::ofstream(device.file("huge.bin")) << "start"; }
    // The cast comes before the multiplication so that the product is worked out in the wide type.
    // Growing the file this way fills the rest with zeros.
    fs::resize_file(device.file("huge.bin"), static_cast<uintmax_t>(os::kLargestFile) * 4);  // sparse
    os::HANDLE file = openFile(L"\\huge.bin", os::GENERIC_READ, os::OPEN_EXISTING);
    ASSERT_NE(file, os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(os::GetFileSize(file, nullptr), static_cast<os::DWORD>(os::kLargestFile));
    char start[5] = {};
    os::DWORD read = 0;
    EXPECT_TRUE(os::ReadFile(file, start, sizeof start, &read, nullptr));
    // The buffer has room for the five letters and no terminator, so the string is built from the
    // count that was read.
    EXPECT_EQ(std::string(start, read), "start");
    os::CloseHandle(file);

    // OPEN_ALWAYS keeps what an existing file holds, so the three bytes overwrite the beginning
    // and the end of the file stays where it was.
    file = openFile(L"\\huge.bin", os::GENERIC_WRITE, os::OPEN_ALWAYS);
    ASSERT_NE(file, os::INVALID_HANDLE_VALUE);
    os::DWORD written = 0;
    EXPECT_TRUE(os::WriteFile(file, "new", 3, &written, nullptr));
    EXPECT_FALSE(os::CloseHandle(file)) << "the tail that was never read would be lost";
    // The refused close must also leave the host file at four times the limit, not cut to the part
    // that was loaded.
    EXPECT_EQ(fs::file_size(device.file("huge.bin")), static_cast<uintmax_t>(os::kLargestFile) * 4);

    file = openFile(L"\\huge.bin", os::GENERIC_WRITE, os::OPEN_ALWAYS);
    EXPECT_TRUE(os::WriteFile(file, "new", 3, &written, nullptr));
    // The file pointer stands at 3 after the write, so this sets the end there. The tail is now
    // given up on purpose, and the same close that failed before succeeds.
    EXPECT_TRUE(os::SetEndOfFile(file));
    EXPECT_TRUE(os::CloseHandle(file));
    EXPECT_EQ(readText(device.file("huge.bin")), "new");
}

// With no WriteFile call, the emptying itself has to count as a change that reaches the disk. The
// size is 0 through the open handle first, and then on the host after the close.
TEST(DeviceFiles, CreateAlwaysEmptiesAnExistingFileEvenWithoutWrites)
{
    TemporaryDevice device;
    std::ofstream(device.file("f.bin")) << "old contents";
    os::HANDLE file = openFile(L"\\f.bin", os::GENERIC_WRITE, os::CREATE_ALWAYS);
    ASSERT_NE(file, os::INVALID_HANDLE_VALUE);
    EXPECT_EQ(os::GetFileSize(file, nullptr), 0u);
    EXPECT_TRUE(os::CloseHandle(file));
    EXPECT_EQ(fs::file_size(device.file("f.bin")), 0u);
}

TEST(DeviceFiles, SetFilePointerTakesNegativeSixtyFourBitDistances)
{
    TemporaryDevice device;
    std::ofstream(device.file("f.bin")) << "abcdef";
    os::HANDLE file = openFile(L"\\f.bin", os::GENERIC_READ, os::OPEN_EXISTING);
    ASSERT_NE(file, os::INVALID_HANDLE_VALUE);
    struct Case {
        os::LONG low;
        os::LONG high;
        os::DWORD method;
        os::DWORD expected;
    };
    // The rows share one handle and depend on their order. With six bytes in the file, -2 from the
    // end gives 4, then -1 from there gives 3. Going to -1 from the beginning fails, and the last
    // row shows that the handle still works after that.
    const Case cases[] = {
        {-2, -1, os::FILE_END, 4},  // -2 as a 64-bit distance
        {-1, -1, os::FILE_CURRENT, 3},
        {-1, -1, os::FILE_BEGIN, os::INVALID_SET_FILE_POINTER},
        {1, 0, os::FILE_BEGIN, 1},
    };
    for (const Case& c : cases) {
        // The high half is passed by address, so the call gets a copy of its own. With a high half
        // of 0 instead of -1, a low half of -2 would mean a distance of 4294967294.
        os::LONG high = c.high;
        EXPECT_EQ(os::SetFilePointer(file, c.low, &high, c.method), c.expected) << c.low << " " << c.method;
    }
    os::CloseHandle(file);
}

// Values that the quoted text form cannot carry must come back byte for byte.
TEST(HiveValues, TextsThatAreNotOneLineOfUnicodeKeepTheirBytes)
{
    // 0xD800 is the first half of a surrogate pair without its second half, which has no valid
    // form in UTF-8. The last two texts are single lines of proper Unicode and go through the same
    // round trip.
    const std::wstring texts[] = {L"two\nlines", L"carriage\rreturn", std::wstring(L"lone ") + wchar_t(0xD800),
                                  L"tab\tand \"quotes\" \\ here", L"plain"};
    for (const std::wstring& text : texts) {
        os::Hive hive;
        os::HiveValue value{"Text", os::REG_SZ, {}};
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.c_str());
        // The terminator belongs to the stored data, so "plain" takes six wide characters; c_str()
        // guarantees that the sixth is there to copy.
        value.data.assign(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
        hive.create("Software\\Test").values.push_back(value);
        std::string once = hive.serialize();
        os::Hive again = os::Hive::parse(once);
        ASSERT_EQ(again.keys.size(), 1u) << once;
        ASSERT_EQ(again.keys[0].values.size(), 1u) << once;
        EXPECT_EQ(again.keys[0].values[0].data, value.data) << once;
        EXPECT_EQ(again.keys[0].values[0].type, os::REG_SZ) << once;
        // Writing the parsed hive again must give the same text, so repeated loads and saves do
        // not make the file drift.
        EXPECT_EQ(again.serialize(), once);
    }
}

// The third section repeats the first in other letter case. The merged key keeps the spelling seen
// first, while the later value wins, so One becomes 2 and Two is added. Key B holds a One of its
// own, which shows that merging stays within one path.
TEST(HiveValues, RepeatedKeysAndValuesMergeWithoutRegardToCase)
{
    os::Hive hive = os::Hive::parse(
        "[HKEY_LOCAL_MACHINE\\Software\\A]\n\"One\"=dword:00000001\n"
        "[HKEY_LOCAL_MACHINE\\Software\\B]\n\"One\"=dword:00000005\n"
        "[hkey_local_machine\\SOFTWARE\\a]\n\"ONE\"=dword:00000002\n\"Two\"=dword:00000003\n");
    ASSERT_EQ(hive.keys.size(), 2u);
    os::HiveKey* a = hive.find("software\\a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->path, "Software\\A");
    ASSERT_EQ(a->values.size(), 2u);
    // A dword is held as four bytes, lowest first, so 2 is 2, 0, 0, 0.
    EXPECT_EQ(a->values[0].data, (std::vector<uint8_t>{2, 0, 0, 0}));
    EXPECT_EQ(os::Hive::findValue(*hive.find("Software\\B"), "one")->data, (std::vector<uint8_t>{5, 0, 0, 0}));
}

TEST(DeviceInstall, AFreshDeviceReceivesExactlyTheGamesFiles)
{
    TemporaryDevice device;
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(device.path)) {
        // Folders are left out and paths are taken relative to the device, so the whole set can be
        // compared: a surplus file fails the test just as a missing one does.
        if (entry.is_regular_file()) installed.insert(fs::relative(entry.path(), device.path).string());
    }
    const std::string folder = "IPSM/Program Files/Vantrel Works/Tolvane/";
    EXPECT_EQ(installed, (std::set<std::string>{"registry.reg", "Windows/Default.wav", folder + "Freecell_Images.bmp",
                                                folder + "VantrelWorks_CardBacks_Small.bmp",
                                                folder + "VantrelWorks_ButtonClick.wav",
                                                folder + "VantrelWorks_Cardflick.wav",
                                                folder + "VantrelWorks_GameWon.wav"}));
}

TEST(DeviceInstall, ADataFolderWithoutAFileMakesNoDevice)
{
    TemporaryDevice previous;  // puts the open device back afterwards
    TemporaryFolder data;
    TemporaryFolder scratch;
    for (const auto& entry : fs::directory_iterator(os::findDataFolder())) {
        // The copy of the data folder lacks a single file, and the error has to name that very
        // file.
        if (entry.path().filename() != "VantrelWorks_GameWon.wav") fs::copy(entry.path(), data.path());
    }
    std::string root = scratch.path() + "/device";
    std::string error;
    EXPECT_FALSE(os::openDevice(root, data.path(), &error));
    EXPECT_NE(error.find("VantrelWorks_GameWon.wav"), std::string::npos) << error;
    EXPECT_TRUE(os::isFreshDevice(root)) << "a later start with all the files can still install";
}

// The exit status of the program on a script, given up after a while (124) should it never end.
int scriptStatus(const std::string& scriptPath)
{
    // The quotes keep paths with spaces in one piece for the shell, and the program's error output
    // is dropped because the status is what counts.
    std::string command = "timeout 60 '" FREECELL_BINARY "' --headless --script '" + scriptPath + "' 2>/dev/null";
    int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it has to be unpacked. A process that
    // did not exit by itself comes out as -1, which matches no expected status.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(HeadlessScripts, AScriptWithNothingToDoEndsAtOnceAndAFolderIsNoScript)
{
    TemporaryFolder folder;
    std::ofstream(folder.path() + "/empty.txt") << "# only a comment\n\n";
    // A status of 0 also proves that the script ended by itself, since a run stopped by timeout
    // would give 124.
    EXPECT_EQ(scriptStatus(folder.path() + "/empty.txt"), 0);
    EXPECT_EQ(scriptStatus(folder.path()), 2);
}

}  // namespace
