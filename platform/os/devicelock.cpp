// SPDX-License-Identifier: GPL-3.0-or-later
// The device folder's lock: flock on the folder, which the desktop's single-instance guard takes too.
#include "platform/os/devicelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace os {

// Takes an exclusive flock on the folder's own descriptor without waiting; the device folder's
// variant keeps that descriptor in a static, so the lock lasts until the process ends.
FolderLock lockFolder(const std::string& folder, int* fd)
{
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return FolderLock::Absent;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        *fd = descriptor;
        return FolderLock::Taken;
    }
    // Read before close, which may overwrite errno.
    const bool held = errno == EWOULDBLOCK;
    ::close(descriptor);
    return held ? FolderLock::Busy : FolderLock::Absent;
}

FolderLock lockDeviceFolder(const std::string& root)
{
    static int held = -1;
    // Opening the folder again would conflict with this process's own lock and answer Busy.
    if (held >= 0) return FolderLock::Taken;
    // A failed try leaves held at -1, so a later call tries again.
    return lockFolder(root, &held);
}

std::string deviceFolderBusy(const std::string& root, const std::string& remedy)
{
    return "the game already runs on the device folder " + root +
           " (in a window or another run): one run at a time keeps its settings and records there; " + remedy;
}

}  // namespace os
