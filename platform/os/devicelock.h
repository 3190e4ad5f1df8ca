// SPDX-License-Identifier: GPL-3.0-or-later
// The device folder's lock: one run at a time plays on a device folder, whichever kind it is.
#pragma once

#include <string>

namespace os {

enum class FolderLock {
    Taken,   // this process holds the folder
    Busy,    // another run holds it
    Absent,  // the folder cannot be locked (missing, or a file system without locks): nothing to hold
};

// Tries, without waiting, to take the lock of the folder (an advisory lock on the folder itself,
// released when the descriptor closes: at the process's end, or by *fd's owner). The descriptor that
// holds it goes to *fd when the lock is taken.
FolderLock lockFolder(const std::string& folder, int* fd);

// The lock of the device folder, held by this process until it ends.
FolderLock lockDeviceFolder(const std::string& root);

// Why a run refuses a device folder that another run holds, in one line ending with the remedy.
std::string deviceFolderBusy(const std::string& root, const std::string& remedy);

}  // namespace os
