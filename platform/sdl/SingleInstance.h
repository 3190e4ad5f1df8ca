// SPDX-License-Identifier: GPL-3.0-or-later
// The channel through which a second copy of the game asks the copy already running on the same device
// folder to come to the front: a UNIX stream socket private to the user.
#pragma once

#include <chrono>
#include <string>

namespace desktop {

// The socket of a device folder: $XDG_RUNTIME_DIR/tolvane-freecell-<hash>.sock, where the hash is of
// the folder's absolute path; without a usable runtime folder, the same name inside the device folder.
std::string channelPath(const std::string& deviceRoot, const char* runtimeDir);

// The one request the running copy accepts.
constexpr const char* kFrontRequest = "front\n";

class SingleInstance {
public:
    // Connects to a copy that listens at the path; when none answers, listens there itself (a stale
    // socket file left by a copy that died is replaced). Without a usable path it does neither.
    // With a lock folder (the device folder), the copy that does not connect also locks that folder,
    // so that copies stay one even where no folder can hold the socket, or their sockets differ.
    explicit SingleInstance(std::string path, std::string lockFolder = std::string());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool otherCopyRunning() const { return otherCopy_; }
    // Whether the other copy can be asked to come to the front (it listens where this copy looked).
    bool otherCopyReachable() const { return reachable_; }
    bool listening() const { return listener_ >= 0; }
    // What to wait on for the next step of serving (a connection, or the rest of a request); -1 when
    // not listening.
    int waitDescriptor() const { return client_ >= 0 ? client_ : listener_; }
    // Whether a connection is open whose request has not all come (it is given up after a while).
    bool clientWaiting() const { return client_ >= 0; }
    // Whether this copy keeps others away: it listens, or holds the folder's lock.
    bool guarded() const { return listener_ >= 0 || folderLock_ >= 0; }
    // Why this copy is not guarded, or why the other copy cannot be reached.
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }

    // Sends the request to the other copy, once; later calls do nothing.
    void askOtherCopyToFront();
    // Serves waiting connections without blocking; answers whether one of them asked for the front.
    // Anything else is dropped, as is a connection that stays silent too long.
    bool takeFrontRequest();
    // Stops listening and removes the socket file this copy made.
    void close();

private:
    using Clock = std::chrono::steady_clock;

    void connectOrListen();
    bool tryConnect();
    bool listenHere();
    // False when another copy holds the folder's lock.
    bool lockFolder();
    // Reads what the waiting client sent; false while it may still send the rest.
    bool serveClient(bool* asked);
    void dropClient();

    std::string path_;
    std::string lockFolder_;
    std::string problem_;
    int folderLock_ = -1;
    bool otherCopy_ = false;
    bool reachable_ = false;
    int peer_ = -1;  // connected to the other copy until the request is sent
    int listener_ = -1;
    int client_ = -1;
    std::string received_;
    Clock::time_point clientDeadline_;
};

}  // namespace desktop
