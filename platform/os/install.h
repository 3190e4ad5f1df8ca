// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up, upgrading and repairing a device folder: what a folder is, the first set-up (all or
// nothing), the program's files brought up to this version, and the reinstall that puts back the
// program's files and the installer's key.
#pragma once

#include <string>
#include <vector>

namespace os {

enum class DeviceFolder {
    Fresh,    // missing or empty: a new device is set up in it
    Device,   // a device of this game, whole or damaged
    Refused,  // not a folder, unreadable, or a folder of other things
};

// What the folder is; for a refused one, why, in one line naming it.
DeviceFolder examineDeviceFolder(const std::string& root, std::string* reason);

// Sets up a fresh device in the folder and opens it: the system folder with its sound, the install
// folder with the data files, the installer's key. Built beside the folder and renamed into place,
// so that a set-up that fails (a full disk, say) leaves no half device and the next start can set
// up again. An empty data folder name leaves the folders without files (tests).
bool installFreshDevice(const std::string& root, const std::string& dataFolder, std::string* error);

// The version of the program's data: a digest of the files a device receives, which the installer's
// key keeps (DataVersion) for the device's install files. Empty when a file cannot be read.
std::string dataVersion(const std::string& dataFolder);

// On an open device whose install files came from other data (an older version of the program, or
// one that kept no DataVersion), replaces those that are there with this version's, and notes the
// version. A damaged device (no InstallDir) is left to the reinstall, as are missing files. False
// with the reason when a file could not be replaced (the next start tries again).
bool upgradeInstalledFiles(const std::string& dataFolder, std::string* error);

// What a reinstall did.
struct RepairReport {
    bool freshDevice = false;             // there was none: a fresh one was set up
    std::vector<std::string> movedAside;  // what stood in a file's or folder's place, and where it went
    std::vector<std::string> putBack;     // the files put back, each with why ("Default.wav (missing)")
    bool installerKeyPutBack = false;
    bool damagedHiveKept = false;         // registry.reg could not be read whole and is kept as .damaged
    std::vector<std::string> restored;    // what came back of the settings and records, in lines
    std::vector<std::string> lost;        // what could not come back, in lines
};

// Moves aside whatever stands in the place of a file or folder of the device (a folder, a link, a
// FIFO, a device) as NAME.damaged; puts back the files of the install and system folders from the
// data folder where they are missing or differ, and the installer's key with InstallDir; the
// settings, statistics and records stay as they are. Never opens anything but regular files. Leaves
// the device open.
bool reinstallDevice(const std::string& root, const std::string& dataFolder, RepairReport* report,
                     std::string* error);

// What the reinstall did, in lines for its user.
std::string repairSummary(const std::string& root, const RepairReport& report);

// The words the user is given for repairing the open device: `freecell --reinstall` (with --root when
// it is not the default) on the desktop; a page sets its own, with what shows its own repair.
std::string reinstallAdvice();
void setReinstallAdvice(const std::string& advice, void (*offerRepair)() = nullptr);

// Says on standard error, once a run, how to repair the open device; the game calls it where it
// shows its own reinstall or missing-files message.
void adviseReinstall();

}  // namespace os
