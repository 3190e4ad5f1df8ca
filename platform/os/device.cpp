// The device folder: phone paths on the host, atomic file replacement, and the first-run installer.
#include "platform/os/device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool folderIsEmpty(const std::string& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    return fs::is_directory(path, ec) && fs::directory_iterator(path, ec) == fs::directory_iterator();
}

bool copyFile(const fs::path& from, const fs::path& to)
{
    std::vector<uint8_t> bytes;
    return readWholeFile(from.string(), &bytes) && writeFileAtomically(to.string(), bytes);
}

// A fresh device: the system folder with its default sound, the install folder with the data files,
// and the installer's registry key.
bool installDevice(const std::string& root, const std::string& dataFolder, std::string* error)
{
    std::error_code ec;
    fs::path system = fs::path(root) / kSystemFolder;
    fs::path install = fs::path(root) / kInstallFolder;
    fs::create_directories(system, ec);
    fs::create_directories(install, ec);
    if (ec) {
        *error = "cannot make the device folder " + root + ": " + ec.message();
        return false;
    }
    if (!dataFolder.empty() && fs::is_directory(dataFolder, ec)) {
        for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
            if (!entry.is_regular_file()) continue;
            std::string name = entry.path().filename().string();
            fs::path target = (name == "Default.wav" ? system : install) / name;
            if (!copyFile(entry.path(), target)) {
                *error = "cannot install " + name + " into " + root;
                return false;
            }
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

bool openDevice(const std::string& root, const std::string& dataFolder, std::string* error)
{
    std::error_code ec;
    bool fresh = folderIsEmpty(root);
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

std::optional<std::string> hostPath(const std::string& phonePath)
{
    if (rootFolder().empty()) return std::nullopt;
    std::string path = rootFolder();
    size_t start = 0;
    while (start <= phonePath.size()) {
        size_t end = phonePath.find_first_of("\\/", start);
        if (end == std::string::npos) end = phonePath.size();
        std::string part = phonePath.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") path += "/" + part;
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

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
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
