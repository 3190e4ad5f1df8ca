// SPDX-License-Identifier: GPL-3.0-or-later
// The device's installer: telling a device from other folders, the first set-up built beside the
// folder and renamed into place, and the reinstall of the program's files and the installer's key.
#include "platform/os/install.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/os/device.h"
#include "platform/os/hivefile.h"
#include "platform/os/registry.h"
#include "platform/os/savefailures.h"
#include "platform/os/wide.h"

namespace fs = std::filesystem;

namespace os {

namespace {

// The files a device receives from the data folder, and whether each goes to the system folder.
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

// What a device holds at its top; a folder with any of them is a device, whole or not.
constexpr const char* kDeviceEntries[] = {"registry.reg", kSystemFolder, "IPSM"};

std::string folderOf(const InstalledFile& file) { return file.inSystemFolder ? kSystemFolder : kInstallFolder; }

std::string cannotUse(const std::string& root, const std::string& why)
{
    return "cannot use " + root + " as the device folder: " + why;
}

// A data folder that lacks a file is refused before anything is made.
bool checkDataFolder(const std::string& dataFolder, std::string* error)
{
    std::error_code ec;
    for (const InstalledFile& file : kInstalledFiles) {
        if (!dataFolder.empty() && !fs::is_regular_file(fs::path(dataFolder) / file.name, ec)) {
            *error = std::string("cannot find ") + file.name + " in the data folder " + dataFolder;
            return false;
        }
    }
    return true;
}

// The installer's key, written into the open device's hive; false with the error number.
bool writeInstallerKey(int* cause)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstallerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        *cause = EINVAL;
        return false;
    }
    const std::wstring value = kInstallDirValue;
    LONG result = RegSetValueExW(key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
    bool closed = RegCloseKey(key) == ERROR_SUCCESS;
    *cause = lastHiveStoreError();
    return closed && result == ERROR_SUCCESS;
}

// Whether the open device's installer key holds InstallDir as the installer writes it.
bool installerKeyIntact()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallerKey, 0, 0, &key) != ERROR_SUCCESS) return false;
    WCHAR value[260] = {};
    DWORD size = sizeof value - sizeof(WCHAR);
    DWORD type = 0;
    LONG result = RegQueryValueExW(key, L"InstallDir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ && std::wstring(value) == kInstallDirValue;
}

// The folders, the data files and the installer's key, into the open device at folder; errors name
// the folder the user gave (shown).
bool populate(const fs::path& folder, const std::string& dataFolder, const std::string& shown, std::string* error)
{
    std::error_code ec;
    for (const fs::path& made : {folder / kSystemFolder, folder / kInstallFolder}) {
        if (!fs::create_directories(made, ec) && ec) {
            *error = "cannot make the device folder " + shown + ": " + describeFileError(ec.value());
            return false;
        }
    }
    for (const InstalledFile& file : kInstalledFiles) {
        if (dataFolder.empty()) break;
        std::vector<uint8_t> bytes;
        int cause = 0;
        if (!readWholeFile((fs::path(dataFolder) / file.name).string(), &bytes)) cause = errno != 0 ? errno : EIO;
        if (cause == 0 && writeFileAtomically((folder / folderOf(file) / file.name).string(), bytes, &cause)) continue;
        *error = std::string("cannot install ") + file.name + " into " + shown + ": " + describeFileError(cause);
        return false;
    }
    int cause = 0;
    if (!writeInstallerKey(&cause)) {
        *error = "cannot write the registry of " + shown + ": " + describeFileError(cause);
        return false;
    }
    return true;
}

// A new folder gets the rights mkdir would give it; one that replaces an empty folder keeps that
// folder's.
void matchFolderMode(const std::string& stage, const fs::path& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::chmod(stage.c_str(), info.st_mode & 07777);
        return;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(stage.c_str(), 0777 & ~mask);
}

void syncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Where the folder cannot be replaced whole (a mount point, a parent the user may not write), the
// device is set up inside it; what a failure leaves is removed again, so the folder is empty as before.
bool installInPlace(const fs::path& target, const std::string& dataFolder, const std::string& shown,
                    std::string* error)
{
    attachDeviceFolder(target.string());
    if (populate(target, dataFolder, shown, error)) return true;
    std::error_code ec;
    for (const char* entry : kDeviceEntries) fs::remove_all(target / entry, ec);
    attachDeviceFolder(std::string());
    return false;
}

std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

fs::path normalised(const std::string& root)
{
    std::error_code ec;
    fs::path path = fs::absolute(root, ec).lexically_normal();
    if (path.filename().empty() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

}  // namespace

DeviceFolder examineDeviceFolder(const std::string& root, std::string* reason)
{
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
        if (errno == ENOENT) return DeviceFolder::Fresh;
        *reason = cannotUse(root, describeFileError(errno));
        return DeviceFolder::Refused;
    }
    if (!S_ISDIR(info.st_mode)) {
        *reason = cannotUse(root, "it is a file, not a folder");
        return DeviceFolder::Refused;
    }
    DIR* folder = ::opendir(root.c_str());
    if (folder == nullptr) {
        *reason = cannotUse(root, describeFileError(errno));
        return DeviceFolder::Refused;
    }
    bool empty = true;
    bool device = false;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        empty = false;
        for (const char* mark : kDeviceEntries) device = device || name == mark;
    }
    ::closedir(folder);
    if (empty) return DeviceFolder::Fresh;
    if (device) return DeviceFolder::Device;
    *reason = cannotUse(root, "it holds other files and no device of this game (no registry.reg, Windows or IPSM "
                              "in it); choose a new or empty folder");
    return DeviceFolder::Refused;
}

bool installFreshDevice(const std::string& root, const std::string& dataFolder, std::string* error)
{
    if (!checkDataFolder(dataFolder, error)) return false;
    QuietSaveReports quiet;
    const fs::path target = normalised(root);
    const fs::path parent = target.parent_path();
    std::error_code ec;
    if (!fs::create_directories(parent, ec) && ec) {
        *error = "cannot make the device folder " + root + ": " + describeFileError(ec.value());
        return false;
    }
    std::string stage = (parent / ("." + target.filename().string() + ".setup-XXXXXX")).string();
    if (::mkdtemp(stage.data()) == nullptr) {
        int cause = errno;
        if (fs::is_directory(target, ec)) return installInPlace(target, dataFolder, root, error);
        *error = "cannot make the device folder " + root + ": " + describeFileError(cause);
        return false;
    }
    matchFolderMode(stage, target);
    attachDeviceFolder(stage);
    if (!populate(stage, dataFolder, root, error)) {
        fs::remove_all(stage, ec);
        attachDeviceFolder(std::string());
        return false;
    }
    if (::rename(stage.c_str(), target.c_str()) == 0) {
        syncFolder(parent);
        attachDeviceFolder(target.string());
        return true;
    }
    int cause = errno;
    fs::remove_all(stage, ec);
    attachDeviceFolder(std::string());
    if (cause == ENOTEMPTY || cause == EEXIST) {
        // Another start set the folder up meanwhile (or filled it): take it as it now is.
        std::string reason;
        if (examineDeviceFolder(target.string(), &reason) == DeviceFolder::Device) {
            attachDeviceFolder(target.string());
            return true;
        }
        *error = reason.empty() ? cannotUse(root, describeFileError(cause)) : reason;
        return false;
    }
    return installInPlace(target, dataFolder, root, error);
}

bool reinstallDevice(const std::string& root, const std::string& dataFolder, RepairReport* report,
                     std::string* error)
{
    if (dataFolder.empty()) {
        *error = "cannot find the program's data folder to reinstall from";
        return false;
    }
    if (!checkDataFolder(dataFolder, error)) return false;
    std::string reason;
    switch (examineDeviceFolder(root, &reason)) {
        case DeviceFolder::Fresh:
            report->freshDevice = true;
            return installFreshDevice(root, dataFolder, error);
        case DeviceFolder::Refused:
            *error = reason;
            return false;
        case DeviceFolder::Device:
            break;
    }
    QuietSaveReports quiet;
    attachDeviceFolder(root);
    for (const InstalledFile& file : kInstalledFiles) {
        std::optional<std::string> target = hostPath(folderOf(file) + "/" + file.name);
        std::error_code ec;
        std::vector<uint8_t> wanted, present;
        int cause = 0;
        if (!target) cause = ELOOP;
        else if (!fs::create_directories(fs::path(*target).parent_path(), ec) && ec) cause = ec.value();
        else if (!readWholeFile((fs::path(dataFolder) / file.name).string(), &wanted)) cause = errno != 0 ? errno : EIO;
        bool there = cause == 0 && readWholeFile(*target, &present);
        if (cause == 0 && there && present == wanted) continue;
        if (cause == 0 && writeFileAtomically(*target, wanted, &cause)) {
            report->putBack.push_back(std::string(file.name) + (there ? " (damaged)" : " (missing)"));
            continue;
        }
        *error = std::string("cannot put back ") + file.name + " in " + root + ": " + describeFileError(cause);
        return false;
    }
    if (!installerKeyIntact()) {
        int cause = 0;
        if (!writeInstallerKey(&cause)) {
            *error = "cannot write the registry of " + root + ": " + describeFileError(cause);
            return false;
        }
        report->installerKeyPutBack = true;
    }
    report->damagedHiveKept = hiveDamageKept();
    return true;
}

std::string repairSummary(const std::string& root, const RepairReport& report)
{
    if (report.freshDevice) return "Set up a fresh device folder " + root + ".\n";
    std::string lines;
    for (const std::string& file : report.putBack) lines += "  put back " + file + "\n";
    if (report.installerKeyPutBack) lines += "  put back the installer's key (InstallDir)\n";
    if (report.damagedHiveKept) lines += "  kept the damaged registry.reg as registry.reg.damaged\n";
    if (lines.empty()) return "The device folder " + root + " is whole: nothing to put back.\n";
    return "Repaired the device folder " + root + ":\n" + lines + "The settings, statistics and records are kept.\n";
}

void adviseReinstall()
{
    static bool given = false;
    if (given || deviceRoot().empty()) return;
    given = true;
    std::string command = "freecell --reinstall";
    if (normalised(deviceRoot()) != normalised(defaultDeviceRoot())) command += " --root " + shellQuoted(deviceRoot());
    std::fprintf(stderr,
                 "freecell: the device folder %s needs repair: run `%s` to put back the program's files and "
                 "its installer's key (the settings and records are kept)\n",
                 deviceRoot().c_str(), command.c_str());
    std::fflush(stderr);
}

}  // namespace os
