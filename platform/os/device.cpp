// The device folder: phone paths on the host, atomic file replacement, and the first-run installer.
#include "platform/os/device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/os/registry.h"
#include "platform/os/wide.h"

namespace fs = std::filesystem;

namespace os {

namespace {

std::string& rootFolder()
{
    static std::string* root = new std::string();
    return *root;
}

long long& writeBudget()
{
    static long long budget = -1;
    return budget;
}

bool copyFile(const fs::path& from, const fs::path& to)
{
    std::vector<uint8_t> bytes;
    return readWholeFile(from.string(), &bytes) && writeFileAtomically(to.string(), bytes);
}

// The files a fresh device receives from the data folder, and whether each goes to the system folder.
struct InstalledFile {
    const char* name;
    bool inSystemFolder;
};
constexpr InstalledFile kInstalledFiles[] = {
    {"Default.wav", true},
    {"Freecell_Images.bmp", false},
    {"VantrelWorks_CardBacks_Small.bmp", false},
    {"VantrelWorks_ButtonClick.wav", false},
    {"VantrelWorks_Cardflick.wav", false},
    {"VantrelWorks_GameWon.wav", false},
};

// A fresh device: the system folder with its default sound, the install folder with the data files,
// and the installer's registry key. Without a data folder (tests) the folders stay empty. A data
// folder that lacks a file is refused before anything is made, so that a later start can install.
bool installDevice(const std::string& root, const std::string& dataFolder, std::string* error)
{
    std::error_code ec;
    for (const InstalledFile& file : kInstalledFiles) {
        if (!dataFolder.empty() && !fs::is_regular_file(fs::path(dataFolder) / file.name, ec)) {
            *error = std::string("cannot find ") + file.name + " in the data folder " + dataFolder;
            return false;
        }
    }
    fs::path system = fs::path(root) / kSystemFolder;
    fs::path install = fs::path(root) / kInstallFolder;
    bool made = fs::create_directories(system, ec) || fs::is_directory(system, ec);
    made = (fs::create_directories(install, ec) || fs::is_directory(install, ec)) && made;
    if (!made) {
        *error = "cannot make the device folder " + root + ": " + ec.message();
        return false;
    }
    for (const InstalledFile& file : kInstalledFiles) {
        if (dataFolder.empty()) break;
        fs::path target = (file.inSystemFolder ? system : install) / file.name;
        if (!copyFile(fs::path(dataFolder) / file.name, target)) {
            *error = std::string("cannot install ") + file.name + " into " + root;
            return false;
        }
    }
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstallerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        *error = "cannot write the registry of " + root;
        return false;
    }
    const std::wstring value = kInstallDirValue;
    LONG result = RegSetValueExW(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
    if (RegCloseKey(key) != ERROR_SUCCESS || result != ERROR_SUCCESS) {
        *error = "cannot write the registry of " + root;
        return false;
    }
    return true;
}

}  // namespace

void loadRegistryHive();

bool isFreshDevice(const std::string& root)
{
    std::error_code ec;
    if (!fs::exists(root, ec)) return true;
    return fs::is_directory(root, ec) && fs::directory_iterator(root, ec) == fs::directory_iterator();
}

bool openDevice(const std::string& root, const std::string& dataFolder, std::string* error)
{
    std::error_code ec;
    bool fresh = isFreshDevice(root);
    fs::create_directories(root, ec);
    if (!fs::is_directory(root, ec)) {
        *error = "cannot use " + root + " as the device folder";
        return false;
    }
    rootFolder() = fs::absolute(root, ec).lexically_normal().string();
    loadRegistryHive();
    if (fresh) return installDevice(rootFolder(), dataFolder, error);
    return true;
}

const std::string& deviceRoot() { return rootFolder(); }

// Symbolic links below the device folder are refused wherever they point: the device holds none of
// its own, and one planted there could lead reads and writes out of the folder. (The device folder
// itself may be reached through links; only the parts of a phone path are checked.)
std::optional<std::string> hostPath(const std::string& phonePath)
{
    if (rootFolder().empty()) return std::nullopt;
    std::string path = rootFolder();
    bool existing = true;  // every part so far exists, so the next one may be a link
    size_t start = 0;
    while (start <= phonePath.size()) {
        size_t end = phonePath.find_first_of("\\/", start);
        if (end == std::string::npos) end = phonePath.size();
        std::string part = phonePath.substr(start, end - start);
        if (part == ".." || part.find('\0') != std::string::npos) return std::nullopt;
        if (!part.empty() && part != ".") {
            path += "/" + part;
            struct stat info {};
            if (existing && ::lstat(path.c_str(), &info) != 0) existing = false;
            else if (existing && S_ISLNK(info.st_mode)) return std::nullopt;
        }
        start = end + 1;
    }
    return path;
}

std::optional<std::string> hostPath(const WCHAR* phonePath)
{
    if (phonePath == nullptr) return std::nullopt;
    return hostPath(toUtf8(phonePath));
}

std::string defaultDeviceRoot()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : ".") + "/.local/share";
    }
    return base + "/tolvane-freecell/device";
}

std::string findDataFolder()
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed: <prefix>/bin/freecell beside <prefix>/share/tolvane-freecell/data.
        fs::path installed = self.parent_path().parent_path() / "share/tolvane-freecell/data";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
#ifdef FREECELL_BUILD_DATA_DIR
    if (fs::is_directory(FREECELL_BUILD_DATA_DIR, ec)) return FREECELL_BUILD_DATA_DIR;
#endif
#ifdef FREECELL_INSTALLED_DATA_DIR
    if (fs::is_directory(FREECELL_INSTALLED_DATA_DIR, ec)) return FREECELL_INSTALLED_DATA_DIR;
#endif
    return std::string();
}

void failWritesAfter(long long bytes) { writeBudget() = bytes; }

bool mayWrite(size_t bytes, size_t* allowed)
{
    long long& budget = writeBudget();
    if (budget < 0) {
        *allowed = bytes;
        return true;
    }
    if (static_cast<long long>(bytes) <= budget) {
        budget -= static_cast<long long>(bytes);
        *allowed = bytes;
        return true;
    }
    *allowed = static_cast<size_t>(budget);
    budget = 0;
    return false;
}

// Whether the path is a file (not a link) that holds exactly the bytes.
bool holdsExactly(const std::string& path, const std::vector<uint8_t>& bytes)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size != static_cast<off_t>(bytes.size())) {
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<uint8_t> held(bytes.size() + 1);
    size_t done = 0;
    for (;;) {
        ssize_t n = ::read(fd, held.data() + done, held.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
        if (done == held.size()) break;  // longer than it said
    }
    ::close(fd);
    return done == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The game saves its records and settings at every start and every return of the focus, mostly as
    // they were: a file that already holds them stays, where replacing it costs the disk two flushes.
    if (holdsExactly(path, bytes)) return true;
    std::string temporary = path + ".tmp";
    // A fresh file, never one met there: a link left in its place would lead the write elsewhere.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t allowed = 0;
    bool ok = mayWrite(bytes.size(), &allowed);
    size_t done = 0;
    while (done < allowed) {
        ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string folder = fs::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestFile;
    bytes->clear();
    if (ok) bytes->resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (ok && done < bytes->size()) {
        ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank while it was read
        done += static_cast<size_t>(n);
    }
    if (ok) bytes->resize(done);
    ::close(fd);
    return ok;
}

}  // namespace os
