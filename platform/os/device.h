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

// Uses the folder as the device (made when missing). A missing or empty folder is set up as a fresh
// device from the data folder first (an empty data folder name leaves its folders without files).
// Answers false with a reason when that cannot be done.
bool openDevice(const std::string& root, const std::string& dataFolder, std::string* error);
// Whether opening the folder would set up a fresh device (it is missing or empty).
bool isFreshDevice(const std::string& root);
const std::string& deviceRoot();

// The host path of a phone path ("\Windows\Default.wav"), or nothing when the path would leave the
// device folder.
std::optional<std::string> hostPath(const WCHAR* phonePath);
std::optional<std::string> hostPath(const std::string& phonePathUtf8);

// The default device folder: $XDG_DATA_HOME/tolvane-freecell/device, else ~/.local/share/...
std::string defaultDeviceRoot();
// The data folder beside the program: the build tree's data/, or the installed share folder.
std::string findDataFolder();

// Replaces a file with the bytes: temporary file, flush, rename. False leaves the old file.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
// Reads a regular file of at most kLargestFile bytes.
bool readWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
// No file of the phone comes near this; a larger one (a damaged or planted file) is refused rather
// than read into memory.
constexpr long long kLargestFile = 64LL * 1024 * 1024;

// Testing aid: fail every file write after this many more bytes (negative: never).
void failWritesAfter(long long bytes);
// Accounts for bytes about to be written; false when the injected failure strikes.
bool mayWrite(size_t bytes, size_t* allowed);

}  // namespace os
