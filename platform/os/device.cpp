// SPDX-License-Identifier: GPL-3.0-or-later
// The device folder: phone paths on the host, atomic file replacement and copies of damaged files.
#include "platform/os/device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/os/hivefile.h"
#include "platform/os/install.h"
#include "platform/os/savefailures.h"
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

int injectedError = ENOSPC;

void syncFolderOf(const std::string& path)
{
    std::string folder = fs::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool failWith(int* error, int number)
{
    if (error != nullptr) *error = number;
    errno = number;
    return false;
}

// Answers the error number, 0 when the copy is made.
int copyAsDamaged(const std::string& path)
{
    const std::string copy = path + ".damaged";
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT) return errno;
    // A second name for the same bytes costs no space; the replacement then leaves them to the copy.
    if (::link(path.c_str(), copy.c_str()) == 0) {
        syncFolderOf(copy);
        return 0;
    }
    if (errno == ENOENT) return ENOENT;
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, &bytes)) {
        // Too large to copy: the file itself goes aside, and the game writes a new one in its place.
        if (errno != EFBIG) return errno != 0 ? errno : EIO;
        if (::rename(path.c_str(), copy.c_str()) != 0) return errno;
        syncFolderOf(copy);
        return 0;
    }
    int cause = 0;
    return writeFileAtomically(copy, bytes, &cause) ? 0 : cause;
}

}  // namespace

bool isFreshDevice(const std::string& root)
{
    std::string reason;
    return examineDeviceFolder(root, &reason) == DeviceFolder::Fresh;
}

bool openDevice(const std::string& root, const std::string& dataFolder, std::string* error)
{
    switch (examineDeviceFolder(root, error)) {
        case DeviceFolder::Fresh:
            return installFreshDevice(root, dataFolder, error);
        case DeviceFolder::Device:
            attachDeviceFolder(root);
            if (!hiveMayBeWritten()) {
                *error = "cannot read " + deviceRoot() + "/registry.reg (" + describeFileError(hiveReadError()) +
                         "): the game does not start rather than write its settings over it; give the file "
                         "back its read permission";
                attachDeviceFolder(std::string());
                return false;
            }
            // A newer program brings its pictures and sounds; should that fail, this start plays on
            // with the old ones and the next one tries again.
            if (!upgradeInstalledFiles(dataFolder, error)) std::fprintf(stderr, "freecell: %s\n", error->c_str());
            return true;
        case DeviceFolder::Refused:
            break;
    }
    return false;
}

void attachDeviceFolder(const std::string& root)
{
    std::error_code ec;
    rootFolder() = root.empty() ? std::string() : fs::absolute(root, ec).lexically_normal().string();
    loadRegistryHive();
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
#ifdef FREECELL_DATA_FROM_BUILD
        // Run where it was built: the build folder (CMake's cache marks it) holds the program, and the
        // tests' and benchmarks' programs one folder down.
        for (const fs::path& build : {self.parent_path(), self.parent_path().parent_path()}) {
            fs::path data = build / FREECELL_DATA_FROM_BUILD;
            if (fs::is_regular_file(build / "CMakeCache.txt", ec) && fs::is_directory(data, ec)) {
                return data.lexically_normal().string();
            }
        }
#endif
    }
#ifdef FREECELL_BUILD_DATA_DIR
    if (fs::is_directory(FREECELL_BUILD_DATA_DIR, ec)) return FREECELL_BUILD_DATA_DIR;
#endif
#ifdef FREECELL_INSTALLED_DATA_DIR
    if (fs::is_directory(FREECELL_INSTALLED_DATA_DIR, ec)) return FREECELL_INSTALLED_DATA_DIR;
#endif
    return std::string();
}

void failWritesAfter(long long bytes, int error)
{
    writeBudget() = bytes;
    injectedError = error;
}

int injectedWriteError() { return injectedError; }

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

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, int* error)
{
    // The game saves its records and settings at every start and every return of the focus, mostly as
    // they were: a file that already holds them stays, where replacing it costs the disk two flushes.
    if (holdsExactly(path, bytes)) return true;
    std::string temporary = path + ".tmp";
    // A fresh file, never one met there: a link left in its place would lead the write elsewhere.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(error, errno);
    size_t allowed = 0;
    int cause = 0;
    if (!mayWrite(bytes.size(), &allowed)) cause = injectedError;
    size_t done = 0;
    while (done < allowed) {
        ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            cause = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (cause == 0 && ::fsync(fd) != 0) cause = errno;
    if (::close(fd) != 0 && cause == 0) cause = errno;
    if (cause == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) cause = errno;
    if (cause != 0) {
        ::unlink(temporary.c_str());
        return failWith(error, cause);
    }
    // Make the rename itself durable.
    syncFolderOf(path);
    return true;
}

bool writeOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, int* error)
{
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing || kind == PathKind::File) return writeFileAtomically(path, bytes, error);
    if (kind == PathKind::Folder) return failWith(error, EISDIR);
    // A FIFO, a terminal or /dev/stdout is written into: replacing it would take it from its owner.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return failWith(error, errno);
    size_t done = 0;
    int cause = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            cause = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && cause == 0) cause = errno;
    return cause == 0 ? true : failWith(error, cause);
}

bool keepDamagedCopy(const std::string& path, const std::string& why, int* error)
{
    int cause = copyAsDamaged(path);
    if (error != nullptr) *error = cause;
    if (cause != 0) {
        std::fprintf(stderr, "freecell: %s %s, and no copy of it could be kept (%s): it is left as it is\n",
                     path.c_str(), why.c_str(), describeFileError(cause).c_str());
        return false;
    }
    std::fprintf(stderr, "freecell: %s %s; the damaged file is kept as %s.damaged\n", path.c_str(), why.c_str(),
                 path.c_str());
    return true;
}

bool keepDamagedCopy(const WCHAR* phonePath, const std::string& why)
{
    std::optional<std::string> host = hostPath(phonePath);
    if (!host) {
        std::fprintf(stderr, "freecell: %s %s, and no copy of it could be kept (%s): it is left as it is\n",
                     toUtf8(phonePath).c_str(), why.c_str(), describeFileError(ELOOP).c_str());
        return false;
    }
    return keepDamagedCopy(*host, why);
}

namespace {

// Opens a regular file for reading without following a link and without waiting on a FIFO or a
// device; -1 with errno set otherwise.
int openRegularFile(const std::string& path, struct stat* info)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    int cause = 0;
    if (::fstat(fd, info) != 0) cause = errno;
    else if (S_ISDIR(info->st_mode)) cause = EISDIR;
    else if (!S_ISREG(info->st_mode)) cause = EINVAL;
    else if (::fcntl(fd, F_SETFL, O_RDONLY) != 0) cause = errno;
    if (cause == 0) return fd;
    ::close(fd);
    errno = cause;
    return -1;
}

// Reads up to the size into the bytes; answers how many came (fewer when the file shrank).
size_t readInto(int fd, std::vector<uint8_t>* bytes)
{
    size_t done = 0;
    while (done < bytes->size()) {
        ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

bool readFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, bool* cut)
{
    bytes->clear();
    *cut = false;
    struct stat info {};
    int fd = openRegularFile(path, &info);
    if (fd < 0) return false;
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    *cut = size > limit;
    bytes->resize(static_cast<size_t>(std::min<uint64_t>(size, limit)));
    bytes->resize(readInto(fd, bytes));
    ::close(fd);
    errno = 0;
    return true;
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    bool cut = false;
    if (!readFileStart(path, static_cast<size_t>(kLargestFile), bytes, &cut)) return false;
    if (!cut) return true;
    bytes->clear();
    errno = EFBIG;
    return false;
}

PathKind pathKind(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    if (S_ISLNK(info.st_mode)) return PathKind::Link;
    return PathKind::Other;
}

std::string describePathKind(PathKind kind)
{
    switch (kind) {
        case PathKind::Missing: return "nothing";
        case PathKind::File: return "a file";
        case PathKind::Folder: return "a folder";
        case PathKind::Link: return "a symbolic link";
        case PathKind::Other: return "a special file (FIFO, socket or device)";
    }
    return "something";
}

std::optional<std::string> moveAside(const std::string& path, int* error)
{
    std::string target = path + ".damaged";
    // A folder of that name is an older copy that a rename cannot replace: the new one takes a number.
    for (int number = 2; pathKind(target) == PathKind::Folder; ++number) {
        target = path + ".damaged." + std::to_string(number);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        if (error != nullptr) *error = errno;
        return std::nullopt;
    }
    syncFolderOf(path);
    return target;
}

}  // namespace os
