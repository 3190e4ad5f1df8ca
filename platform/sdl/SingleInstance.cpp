// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance channel: connect to the running copy, or listen for the request to come forward.
#include "platform/sdl/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/os/devicelock.h"

namespace fs = std::filesystem;

namespace desktop {

namespace {

constexpr auto kClientPatience = std::chrono::milliseconds(250);
constexpr int kConnectionsPerCall = 8;

// FNV-1a: stable across runs and builds, unlike std::hash.
uint64_t pathHash(const std::string& text)
{
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool usableFolder(const char* folder)
{
    std::error_code ec;
    return folder != nullptr && folder[0] == '/' && fs::is_directory(folder, ec);
}

// A socket address for the path. Paths longer than sun_path are reached through the folder's
// descriptor, which *folderFd keeps open until the address has been used.
bool socketAddress(const std::string& path, sockaddr_un* address, int* folderFd)
{
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    std::string usable = path;
    if (usable.size() >= sizeof(address->sun_path)) {
        fs::path full(path);
        *folderFd = ::open(full.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (*folderFd < 0) return false;
        usable = "/proc/self/fd/" + std::to_string(*folderFd) + "/" + full.filename().string();
        if (usable.size() >= sizeof(address->sun_path)) return false;
    }
    std::memcpy(address->sun_path, usable.c_str(), usable.size() + 1);
    return true;
}

// Runs a connect or bind on the path's address.
template <typename Call>
int withAddress(const std::string& path, int socketFd, Call call)
{
    sockaddr_un address;
    int folderFd = -1;
    int result = -1;
    if (socketAddress(path, &address, &folderFd)) {
        result = call(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } else {
        errno = ENAMETOOLONG;
    }
    int saved = errno;
    if (folderFd >= 0) ::close(folderFd);
    errno = saved;
    return result;
}

bool readable(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

bool peerIsThisUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid();
}

// Whether the path holds a socket of this user (another user's file is neither trusted nor removed).
bool ownSocketFile(const std::string& path, bool* exists)
{
    struct stat status;
    *exists = ::lstat(path.c_str(), &status) == 0;
    return *exists && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

// Serialises the check-and-listen of copies that start at the same moment. Its file is removed when
// the lock is given up, so that no empty file stays behind: a copy that waited on the file before it
// went takes the lock on a removed file, notices (the path no longer leads to it) and tries again.
class StartLock {
public:
    explicit StartLock(const std::string& path)
    {
        if (path.empty()) return;
        path_ = path + ".lock";
        for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
            int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) return;
            if (::flock(fd, LOCK_EX) == 0 && sameFile(fd)) {
                fd_ = fd;
            } else {
                ::close(fd);
            }
        }
    }
    ~StartLock()
    {
        if (fd_ < 0) return;
        ::unlink(path_.c_str());  // while still held: nobody else can be between its open and its lock check
        ::close(fd_);             // closing releases the lock
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    static constexpr int kAttempts = 64;  // each failed one means another copy started meanwhile

    bool sameFile(int fd) const
    {
        struct stat held {}, named {};
        return ::fstat(fd, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
               held.st_ino == named.st_ino;
    }

    std::string path_;
    int fd_ = -1;
};

}  // namespace

std::string channelPath(const std::string& deviceRoot, const char* runtimeDir)
{
    std::error_code ec;
    std::string root = fs::weakly_canonical(fs::absolute(deviceRoot, ec), ec).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    char name[64];
    std::snprintf(name, sizeof(name), "tolvane-freecell-%016llx.sock",
                  static_cast<unsigned long long>(pathHash(root)));
    fs::path folder = usableFolder(runtimeDir) ? fs::path(runtimeDir) : fs::path(root);
    return (folder / name).string();
}

SingleInstance::SingleInstance(std::string path, std::string lockFolder)
    : path_(std::move(path)), lockFolder_(std::move(lockFolder))
{
    if (!path_.empty() || !lockFolder_.empty()) connectOrListen();
}

SingleInstance::~SingleInstance() { close(); }

void SingleInstance::connectOrListen()
{
    StartLock lock(path_);
    bool exists = false;
    bool own = !path_.empty() && ownSocketFile(path_, &exists);
    if (own && tryConnect()) return;
    if (!lockFolder()) {
        otherCopy_ = true;
        problem_ = "it holds the device folder but listens at no socket at " + path_ +
                   " (a headless run, or a copy that could not listen there)";
        return;
    }
    if (exists && !own) {
        problem_ = path_ + " is not a socket of this user";
        return;  // not ours to talk to or replace
    }
    if (own) ::unlink(path_.c_str());  // stale: nobody listens on it
    if (!path_.empty() && !listenHere()) problem_ = "cannot listen at " + path_ + ": " + std::strerror(errno);
    if (!guarded() && folderLock_ < 0 && !lockFolder_.empty()) {
        problem_ += "; nor can it lock " + lockFolder_;
    }
}

bool SingleInstance::lockFolder()
{
    if (lockFolder_.empty()) return true;
    // The device folder's own lock, which every run on the folder takes (a headless one too); where
    // there is nothing to lock, the socket alone decides.
    return os::lockFolder(lockFolder_, &folderLock_) != os::FolderLock::Busy;
}

bool SingleInstance::tryConnect()
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    int result = withAddress(path_, fd, ::connect);
    // A full backlog (EAGAIN) still means a copy is there, only busy.
    if (result == 0 || errno == EAGAIN || errno == EINPROGRESS) {
        peer_ = fd;
        otherCopy_ = true;
        reachable_ = true;
        return true;
    }
    ::close(fd);
    return false;
}

bool SingleInstance::listenHere()
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    mode_t previous = ::umask(0177);
    int bound = withAddress(path_, fd, ::bind);
    ::umask(previous);
    if (bound != 0) {
        ::close(fd);
        return false;
    }
    ::chmod(path_.c_str(), 0600);
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(path_.c_str());
        return false;
    }
    listener_ = fd;
    return true;
}

void SingleInstance::askOtherCopyToFront()
{
    if (peer_ < 0) return;
    ssize_t ignored = ::send(peer_, kFrontRequest, std::strlen(kFrontRequest), MSG_DONTWAIT | MSG_NOSIGNAL);
    (void)ignored;  // nothing more can be done from a copy that is about to end
    ::close(peer_);
    peer_ = -1;
}

bool SingleInstance::takeFrontRequest()
{
    bool asked = false;
    for (int served = 0; listener_ >= 0 && served < kConnectionsPerCall; ++served) {
        if (client_ < 0) {
            if (!readable(listener_)) break;  // cheaper than an accept that fails
            client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client_ < 0) break;
            if (!peerIsThisUser(client_)) {
                dropClient();
                continue;
            }
            received_.clear();
            clientDeadline_ = Clock::now() + kClientPatience;
        }
        if (!serveClient(&asked)) break;
    }
    return asked;
}

bool SingleInstance::serveClient(bool* asked)
{
    const std::string request = kFrontRequest;
    for (;;) {
        char bytes[8];
        size_t wanted = request.size() - received_.size();
        ssize_t count = ::recv(client_, bytes, wanted, MSG_DONTWAIT);
        if (count > 0) {
            received_.append(bytes, static_cast<size_t>(count));
            if (request.compare(0, received_.size(), received_) != 0) break;  // not the request
            if (received_ == request) {
                *asked = true;
                break;
            }
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Clock::now() < clientDeadline_) {
            return false;  // may still come
        }
        break;  // closed, failed or too slow
    }
    dropClient();
    return true;
}

void SingleInstance::dropClient()
{
    if (client_ >= 0) ::close(client_);
    client_ = -1;
    received_.clear();
}

void SingleInstance::close()
{
    if (folderLock_ >= 0) ::close(folderLock_);  // closing releases the lock
    folderLock_ = -1;
    dropClient();
    if (peer_ >= 0) ::close(peer_);
    peer_ = -1;
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
        ::unlink(path_.c_str());
    }
}

}  // namespace desktop
