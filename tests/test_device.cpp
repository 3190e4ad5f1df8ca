// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated device: phone paths, atomic files, the registry hive and the installer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/hive.h"
#include "platform/os/registry.h"
#include "store/InstallFolder.h"
#include "TestBackend.h"

using testing_support::TemporaryDevice;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, just as an empty file does.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Device, PhonePathsStayInsideTheDevice)
{
    TemporaryDevice device;
    // The phone's root becomes the device folder and each backslash a slash. The result is
    // dereferenced here and tested as a bool below, where a path climbing out with ".." gives no
    // value.
    EXPECT_EQ(*os::hostPath(L"\\Windows\\Default.wav"), device.path + "/Windows/Default.wav");
    EXPECT_FALSE(os::hostPath(L"\\Windows\\..\\..\\etc\\passwd"));
    EXPECT_FALSE(os::hostPath(L"..\\x"));
    // CREATE_ALWAYS would make the file if the path were accepted, so the invalid handle shows
    // that opening goes through the same path check.
    os::HANDLE file = os::CreateFileW(L"\\..\\escape.txt", os::GENERIC_WRITE, 0, nullptr, os::CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(file, os::INVALID_HANDLE_VALUE);
}

TEST(Device, FreshDeviceIsInstalled)
{
    TemporaryDevice device;
    EXPECT_TRUE(std::filesystem::exists(device.file("Windows/Default.wav")));
    EXPECT_TRUE(std::filesystem::exists(device.file("IPSM/Program Files/Vantrel Works/Tolvane/VantrelWorks_Cardflick.wav")));
    std::string hive = readText(device.file("registry.reg"));
    EXPECT_NE(hive.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Vantrel Works Tolvane]"), std::string::npos);
    // Four backslashes in this literal are two in the hive file, which escapes them, and stand for
    // one in the path itself.
    EXPECT_NE(hive.find("\"InstallDir\"=\"\\\\IPSM\\\\Program Files\\\\Vantrel Works\\\\Tolvane\""), std::string::npos);
    // This call fills the global installFolder from the registry, so it has to run before the
    // comparison below.
    EXPECT_TRUE(readInstallFolder());
    EXPECT_EQ(installFolder, L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane");
}

TEST(Device, ExistingDeviceIsNeverReinstalled)
{
    TemporaryDevice device;
    // Only the hive goes; the device folder stays. Opening it again must succeed without writing
    // the hive anew, so no install folder can be read afterwards.
    std::filesystem::remove(device.file("registry.reg"));
    std::string error;
    ASSERT_TRUE(os::openDevice(device.path, os::findDataFolder(), &error));
    EXPECT_FALSE(readInstallFolder());
}

TEST(Files, WritesReplaceTheFileOnlyWhenClosedWhole)
{
    TemporaryDevice device;
    auto write = [](const char* text) {
        os::HANDLE file = os::CreateFileW(L"\\data.bin", os::GENERIC_WRITE, 0, nullptr, os::OPEN_ALWAYS, 0, nullptr);
        os::DWORD written = 0;
        bool ok = os::WriteFile(file, text, static_cast<os::DWORD>(std::strlen(text)), &written, nullptr);
        // OPEN_ALWAYS keeps the old contents, so the file is cut at the current position. Without
        // this, "third" written over "first version" would leave "third version".
        os::SetEndOfFile(file);
        // CloseHandle stands first so that the handle is closed even when the write failed;
        // success needs both.
        return os::CloseHandle(file) && ok;
    };
    EXPECT_TRUE(write("first version"));
    EXPECT_EQ(readText(device.file("data.bin")), "first version");
    os::failWritesAfter(4);
    EXPECT_FALSE(write("second"));
    // The injected failure is shared state and stays set until it is reset, so it is turned off
    // before the next write.
    os::failWritesAfter(-1);
    EXPECT_EQ(readText(device.file("data.bin")), "first version");
    EXPECT_TRUE(write("third"));
    EXPECT_EQ(readText(device.file("data.bin")), "third");
}

TEST(Files, AFileThatAlreadyHoldsTheBytesIsLeftAndAnyOtherIsReplaced)
{
    TemporaryDevice device;
    const std::string path = device.file("records.bin");
    const std::vector<uint8_t> bytes = {'s', 'a', 'm', 'e'};
    ASSERT_TRUE(os::writeFileAtomically(path, bytes));
    // An unchanged inode number shows that no new file took the old one's place, which the
    // contents alone could not tell. lstat looks at the path itself and does not follow a link.
    auto inode = [&] {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status.st_ino;
    };
    const auto first = inode();
    ASSERT_TRUE(os::writeFileAtomically(path, bytes));
    EXPECT_EQ(inode(), first) << "the same bytes again: no new file";
    // Longer, shorter or other bytes replace it.
    for (const std::vector<uint8_t>& other : {std::vector<uint8_t>{'s', 'a', 'm', 'e', '!'}, std::vector<uint8_t>{'s'},
                                              std::vector<uint8_t>{'s', 'o', 'm', 'e'}, std::vector<uint8_t>{}}) {
        // Each round starts from what the last one left: "same", "same!", "s", "some", then empty.
        ASSERT_TRUE(os::writeFileAtomically(path, other));
        EXPECT_EQ(readText(path), std::string(other.begin(), other.end()));
    }
    // A link in its place is replaced by a file, even when what it leads to holds the bytes.
    const std::string target = device.file("target.bin");
    ASSERT_TRUE(os::writeFileAtomically(target, bytes));
    // create_symlink fails when the name is taken, so the file has to go first.
    fs::remove(path);
    fs::create_symlink(target, path);
    ASSERT_TRUE(os::writeFileAtomically(path, bytes));
    // Reading follows links, so the text would be "same" either way; only this check tells a real
    // file from the link.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readText(path), "same");
}

TEST(Files, OpenAlwaysOverwritesFromTheStart)
{
    TemporaryDevice device;
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the file is opened again.
    std::ofstream(device.file("f.bin")) << "abcdef";
    os::HANDLE file = os::CreateFileW(L"\\f.bin", os::GENERIC_WRITE, 0, nullptr, os::OPEN_ALWAYS, 0, nullptr);
    os::DWORD written = 0;
    // Two bytes land at offset 0, and with no SetEndOfFile call the tail "cdef" stays.
    os::WriteFile(file, "XY", 2, &written, nullptr);
    os::CloseHandle(file);
    EXPECT_EQ(readText(device.file("f.bin")), "XYcdef");
    EXPECT_EQ(os::CreateFileW(L"\\missing.bin", os::GENERIC_READ, 0, nullptr, os::OPEN_EXISTING, 0, nullptr),
              os::INVALID_HANDLE_VALUE);
}

TEST(Hive, ParsesLenientlyAndRoundTrips)
{
    // Three values survive: CardBack, Name and Blob. The meaningless line and the dword with bad
    // digits are dropped, as is the key outside HKEY_LOCAL_MACHINE.
    os::Hive hive = os::Hive::parse(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel Works\\Tolvane]\n"
        "\"CardBack\"=dword:0000000a\n"
        "this line means nothing\n"
        "\"Broken\"=dword:xyz\n"
        "\"Name\"=\"a \\\"quoted\\\" \\\\ path\"\n"
        "\"Blob\"=hex:01,02,ff\n"
        "[HKEY_CURRENT_USER\\Elsewhere]\n"
        "\"Ignored\"=dword:00000001\n");
    ASSERT_EQ(hive.keys.size(), 1u);
    // Keys are looked up without the root name, and case does not matter.
    os::HiveKey* key = hive.find("software\\VANTREL WORKS\\tolvane");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 3u);
    // A dword is held as four bytes, lowest first, so 0000000a becomes 10, 0, 0, 0.
    EXPECT_EQ(os::Hive::findValue(*key, "cardback")->data, (std::vector<uint8_t>{10, 0, 0, 0}));
    // The two serialized texts are compared, not the input, because the dropped lines do not come
    // back.
    os::Hive again = os::Hive::parse(hive.serialize());
    EXPECT_EQ(again.serialize(), hive.serialize());
}

TEST(Registry, ValuesMustExistAndFit)
{
    TemporaryDevice device;
    os::HKEY key = nullptr;
    ASSERT_EQ(os::RegCreateKeyExW(os::HKEY_LOCAL_MACHINE, L"Software\\Test", 0, nullptr, 0, os::KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
              os::ERROR_SUCCESS);
    uint32_t value = 7;
    uint8_t wide[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    os::RegSetValueExW(key, L"Four", 0, os::REG_DWORD, reinterpret_cast<os::BYTE*>(&value), 4);
    os::RegSetValueExW(key, L"Eight", 0, os::REG_BINARY, wide, 8);
    // The key is closed before the hive file is read, so the check below sees what closing leaves
    // on disk.
    ASSERT_EQ(os::RegCloseKey(key), os::ERROR_SUCCESS);
    EXPECT_NE(readText(device.file("registry.reg")).find("\"Four\"=dword:00000007"), std::string::npos);

    ASSERT_EQ(os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, L"SOFTWARE\\TEST", 0, 0, &key), os::ERROR_SUCCESS);
    uint32_t read = 0;
    os::DWORD size = 4;
    EXPECT_EQ(os::RegQueryValueExW(key, L"four", nullptr, nullptr, reinterpret_cast<os::BYTE*>(&read), &size),
              os::ERROR_SUCCESS);
    EXPECT_EQ(read, 7u);
    // The size goes in as the buffer's capacity and may be changed by the call, so it is set to 4
    // again before each query.
    size = 4;
    // Eight stored bytes do not fit the four offered, so the query must fail.
    EXPECT_NE(os::RegQueryValueExW(key, L"Eight", nullptr, nullptr, reinterpret_cast<os::BYTE*>(&read), &size),
              os::ERROR_SUCCESS);
    size = 4;
    EXPECT_EQ(os::RegQueryValueExW(key, L"Missing", nullptr, nullptr, reinterpret_cast<os::BYTE*>(&read), &size),
              os::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(os::RegDeleteValueW(key, L"Four"), os::ERROR_SUCCESS);
    os::RegCloseKey(key);
    EXPECT_EQ(readText(device.file("registry.reg")).find("\"Four\""), std::string::npos);
    EXPECT_EQ(os::RegDeleteKeyW(os::HKEY_LOCAL_MACHINE, L"Software\\Test"), os::ERROR_SUCCESS);
    EXPECT_NE(os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, L"Software\\Test", 0, 0, &key), os::ERROR_SUCCESS);
}

}  // namespace
