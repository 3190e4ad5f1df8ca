// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated device's folder: the phone's file system and registry hive on the host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os/types.h"

namespace os {

// Folder names inside the device folder.
constexpr const char* kSystemFolder = "Windows";
constexpr const char* kInstallFolder = "IPSM/Program Files/Vantrel Works/Tolvane";
constexpr const WCHAR* kInstallDirValue = L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane";
constexpr const WCHAR* kInstallerKey = L"SOFTWARE\\Apps\\Vantrel Works Tolvane";

// Uses the folder as the device. A missing or empty folder is set up as a fresh device from the data
// folder first (an empty data folder name leaves its folders without files). Answers false with the
// cause when that cannot be done, and for a folder that holds other things than a device.
bool openDevice(const std::string& root, const std::string& dataFolder, std::string* error);
// Whether opening the folder would set up a fresh device (it is missing or empty).
bool isFreshDevice(const std::string& root);
const std::string& deviceRoot();
// Points the device at the folder as it is and reads its hive; nothing is set up. An empty name
// leaves the device without a folder.
void attachDeviceFolder(const std::string& root);

// The host path of a phone path ("\Windows\Default.wav"), or nothing when the path would leave the
// device folder.
std::optional<std::string> hostPath(const WCHAR* phonePath);
std::optional<std::string> hostPath(const std::string& phonePathUtf8);

// The default device folder: $XDG_DATA_HOME/tolvane-freecell/device, else ~/.local/share/...
std::string defaultDeviceRoot();
// The data folder beside the program: the build tree's data/, or the installed share folder.
std::string findDataFolder();

// Replaces a file with the bytes: temporary file, flush, rename. False leaves the old file, with the
// error number in *error when asked.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, int* error = nullptr);
// Writes a file the user named (a picture, a state): replaced atomically as above where it is a file or
// nothing; written straight into a FIFO, a terminal or a device (/dev/stdout), which is never replaced.
bool writeOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, int* error = nullptr);
// Keeps the file as it is under the name PATH.damaged (one copy: an older one goes), before a file
// that could not be read whole is replaced, and says so on standard error with why ("cannot be
// read"). False, with the error number, when no copy was made: the caller then leaves the file.
bool keepDamagedCopy(const std::string& path, const std::string& why, int* error = nullptr);
// The same for a file of the phone.
bool keepDamagedCopy(const WCHAR* phonePath, const std::string& why);
// No file of the device comes near this (the largest, a picture, is 96 KiB); a larger one is damage
// or planted, and no more than this much of it is ever read into memory.
constexpr long long kLargestFile = 16LL * 1024 * 1024;

// Reads a regular file of at most kLargestFile bytes. Anything else (a folder, a FIFO, a device, a
// larger file) is refused without blocking, with errno saying why (EISDIR, EINVAL, EFBIG, ...).
bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
// Reads at most limit bytes from the start of a regular file; *cut tells whether the file holds more.
// A damaged file is salvaged from what this gives. Refuses what is not a regular file, as above.
bool readFileStart(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, bool* cut);

// What stands at a path, not following a link.
enum class PathKind { Missing, File, Folder, Link, Other /* a FIFO, a socket, a device */ };
PathKind pathKind(const std::string& path);
// What the kind is, in words: "a folder", "a symbolic link", ...
std::string describePathKind(PathKind kind);
// Moves whatever stands at the path aside as PATH.damaged (PATH.damaged.2, ... when a folder already
// has that name), without opening it. Answers the new name, or nothing with the error number.
std::optional<std::string> moveAside(const std::string& path, int* error);

// Testing aid: fail every file write after this many more bytes (negative: never), as a full disk
// does (or with the error number given).
void failWritesAfter(long long bytes, int error = 28 /* ENOSPC */);
// Accounts for bytes about to be written; false when the injected failure strikes.
bool mayWrite(size_t bytes, size_t* allowed);
// The error number of the injected failure.
int injectedWriteError();

}  // namespace os
