// SPDX-License-Identifier: GPL-3.0-or-later
// The device's installer: telling a device from other folders, the first set-up built beside the
// folder and renamed into place, the upgrade of the program's files, and the reinstall of the
// program's files and the installer's key.
#include "platform/os/install.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // Serves both as the file's name in the data folder and as its name on the device.
    const char* name;
    bool inSystemFolder;
};
// Files are checked, installed and put back in this order, so the first one that fails is the one
// an error names, and the repair report lists files the same way.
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

// The result is relative to the device's top: populate joins it to the folder it fills, while
// reinstallDevice passes it through hostPath.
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
        // An empty data folder name passes unchecked because populate then copies no files. The
        // error_code overload makes an unreadable path count as a missing file instead of
        // throwing.
        if (!dataFolder.empty() && !fs::is_regular_file(fs::path(dataFolder) / file.name, ec)) {
            *error = std::string("cannot find ") + file.name + " in the data folder " + dataFolder;
            return false;
        }
    }
    return true;
}

constexpr const WCHAR* kDataVersionValue = L"DataVersion";

LONG setString(HKEY key, const WCHAR* name, const std::wstring& value)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
}

// Writes values of the installer's key into the open device's hive: InstallDir when asked, and the
// version of the data the install files came from when known. False with the error number.
bool writeInstallerKey(bool installDir, const std::string& version, int* cause)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kInstallerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
        *cause = EIO;
        return false;
    }
    LONG result = installDir ? setString(key, L"InstallDir", kInstallDirValue) : ERROR_SUCCESS;
    if (result == ERROR_SUCCESS && !version.empty()) result = setString(key, kDataVersionValue, fromUtf8(version));
    bool closed = RegCloseKey(key) == ERROR_SUCCESS;
    *cause = lastHiveStoreError();
    return closed && result == ERROR_SUCCESS;
}

// A string value of the installer's key, or empty.
std::wstring installerString(const WCHAR* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallerKey, 0, 0, &key) != ERROR_SUCCESS) return std::wstring();
    WCHAR value[260] = {};
    DWORD size = sizeof value - sizeof(WCHAR);
    DWORD type = 0;
    LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::wstring(value) : std::wstring();
}

// Whether the open device's installer key holds InstallDir as the installer writes it.
bool installerKeyIntact() { return installerString(L"InstallDir") == kInstallDirValue; }

// The version of the data the open device's install files came from ("" for a device set up by a
// program that kept none).
std::string installedDataVersion() { return toUtf8(installerString(kDataVersionValue).c_str()); }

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
    if (!writeInstallerKey(true, dataFolder.empty() ? std::string() : dataVersion(dataFolder), &cause)) {
        *error = "cannot write the registry of " + shown + ": " + describeFileError(cause);
        return false;
    }
    return true;
}

// A new folder gets the rights mkdir would give it; one that replaces an empty folder keeps that
// folder's.
void matchFolderMode(const std::string& stage, const fs::path& target)
{
    // mkdtemp creates the stage with mode 0700, and the rename would carry those private rights
    // over to the finished device folder.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::chmod(stage.c_str(), info.st_mode & 07777);
        return;
    }
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives the folder 0777 & ~022 = 0755.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(stage.c_str(), 0777 & ~mask);
}

// Flushes the folder's own entries, so that a rename inside it survives a power loss. It is a best
// effort: a folder that cannot be opened or synced does not undo a finished set-up.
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
    // Only the names in kDeviceEntries are removed, never the folder itself, which may be a mount
    // point. If the installer makes another top-level entry, it must be listed there or it would
    // outlive a failed set-up.
    for (const char* entry : kDeviceEntries) fs::remove_all(target / entry, ec);
    attachDeviceFolder(std::string());
    return false;
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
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
    // A trailing slash leaves an empty last component: "/srv/dev/" is cut to "/srv/dev", so that
    // filename() and parent_path() give "dev" and "/srv". The root folder stays as it is. Symbolic
    // links are not resolved.
    if (path.filename().empty() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

}  // namespace

DeviceFolder examineDeviceFolder(const std::string& root, std::string* reason)
{
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) {
        // Only a path that does not exist counts as fresh. Other failures, such as a parent
        // without search permission, are refused, since something may be there. The reason is left
        // untouched unless the answer is Refused.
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
        // One matching name is enough, whatever else lies in the folder: registry.reg beside
        // notes.txt is a device, notes.txt alone is refused.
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
    // Parents made here stay in place even when the set-up fails later.
    if (!fs::create_directories(parent, ec) && ec) {
        *error = "cannot make the device folder " + root + ": " + describeFileError(ec.value());
        return false;
    }
    // The stage is a sibling of the target, so that the rename normally stays within one file
    // system. For "/srv/dev" the template is "/srv/.dev.setup-XXXXXX", and mkdtemp writes the real
    // name into this string.
    std::string stage = (parent / ("." + target.filename().string() + ".setup-XXXXXX")).string();
    if (::mkdtemp(stage.data()) == nullptr) {
        // Saved at once, because the folder test that follows may change errno.
        int cause = errno;
        if (fs::is_directory(target, ec)) return installInPlace(target, dataFolder, root, error);
        *error = "cannot make the device folder " + root + ": " + describeFileError(cause);
        return false;
    }
    matchFolderMode(stage, target);
    // Opens the stage as the device, so that the registry written by populate lands in it and
    // moves along with the rename.
    attachDeviceFolder(stage);
    if (!populate(stage, dataFolder, root, error)) {
        fs::remove_all(stage, ec);
        attachDeviceFolder(std::string());
        return false;
    }
    // rename replaces a missing or empty folder in one step and fails on one with entries, so an
    // existing device is never overwritten here.
    if (::rename(stage.c_str(), target.c_str()) == 0) {
        syncFolder(parent);
        // The stage's path is gone after the rename, so the device is attached again under its
        // final name.
        attachDeviceFolder(target.string());
        return true;
    }
    int cause = errno;
    fs::remove_all(stage, ec);
    attachDeviceFolder(std::string());
    if (cause == ENOTEMPTY || cause == EEXIST) {
        // Another start set the folder up meanwhile (or filled it): take it as it now is.
        std::string reason;
        // If the folder has become empty again, the examination gives no reason and the error of
        // the rename is reported instead.
        if (examineDeviceFolder(target.string(), &reason) == DeviceFolder::Device) {
            attachDeviceFolder(target.string());
            return true;
        }
        *error = reason.empty() ? cannotUse(root, describeFileError(cause)) : reason;
        return false;
    }
    // Other rename failures, such as EBUSY on a mount point, get a second attempt inside the
    // folder itself.
    return installInPlace(target, dataFolder, root, error);
}

std::string dataVersion(const std::string& dataFolder)
{
    // FNV-1a over each file's name and bytes: stable across runs and builds.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const uint8_t* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    for (const InstalledFile& file : kInstalledFiles) {
        std::vector<uint8_t> bytes;
        if (!readWholeFile((fs::path(dataFolder) / file.name).string(), &bytes)) return std::string();
        mix(reinterpret_cast<const uint8_t*>(file.name), std::strlen(file.name) + 1);
        mix(bytes.data(), bytes.size());
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool upgradeInstalledFiles(const std::string& dataFolder, std::string* error)
{
    if (dataFolder.empty() || deviceRoot().empty() || !installerKeyIntact()) return true;
    const std::string version = dataVersion(dataFolder);
    if (version.empty() || installedDataVersion() == version) return true;
    QuietSaveReports quiet;
    for (const InstalledFile& file : kInstalledFiles) {
        // Only what is there as a plain file: a missing or damaged one is the reinstall's to put back.
        const std::string target = deviceRoot() + "/" + folderOf(file) + "/" + file.name;
        std::vector<uint8_t> wanted, present;
        if (!readWholeFile(target, &present)) continue;
        int cause = 0;
        if (!readWholeFile((fs::path(dataFolder) / file.name).string(), &wanted)) cause = errno != 0 ? errno : EIO;
        if (cause == 0 && (present == wanted || writeFileAtomically(target, wanted, &cause))) continue;
        *error = std::string("cannot update ") + file.name + " in " + deviceRoot() + ": " + describeFileError(cause);
        return false;
    }
    int cause = 0;
    if (!writeInstallerKey(false, version, &cause)) {
        *error = "cannot note the data version in the registry of " + deviceRoot() + ": " + describeFileError(cause);
        return false;
    }
    return true;
}

namespace {

// The folders of a device, each inside the one before.
constexpr const char* kDeviceFolders[] = {kSystemFolder, "IPSM", "IPSM/Program Files", "IPSM/Program Files/Vantrel Works",
                                          kInstallFolder};
// The files the game keeps, which must be plain files where they are there at all.
constexpr const char* kKeptFiles[] = {"registry.reg", "IPSM/Program Files/Vantrel Works/Tolvane/GamesWon.txt"};

// Moves what stands at the device's path aside unless it is of the kind wanted (or missing).
bool clearPlace(const fs::path& root, const std::string& relative, PathKind wanted, RepairReport* report,
                std::string* error)
{
    const std::string path = (root / relative).string();
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Missing || kind == wanted) return true;
    int cause = 0;
    std::optional<std::string> moved = moveAside(path, &cause);
    if (!moved) {
        *error = "cannot move aside " + describePathKind(kind) + " in the place of " + relative + " in " + root.string() +
                 ": " + describeFileError(cause);
        return false;
    }
    report->movedAside.push_back(relative + " (" + describePathKind(kind) + ") as " +
                                 fs::path(*moved).lexically_relative(root).string());
    return true;
}

bool clearPlaces(const fs::path& root, RepairReport* report, std::string* error)
{
    std::error_code ec;
    for (const char* folder : kDeviceFolders) {
        if (!clearPlace(root, folder, PathKind::Folder, report, error)) return false;
        if (!fs::create_directories(root / folder, ec) && ec) {
            *error = "cannot make " + std::string(folder) + " in " + root.string() + ": " + describeFileError(ec.value());
            return false;
        }
    }
    for (const char* file : kKeptFiles) {
        if (!clearPlace(root, file, PathKind::File, report, error)) return false;
    }
    for (const InstalledFile& file : kInstalledFiles) {
        if (!clearPlace(root, folderOf(file) + "/" + file.name, PathKind::File, report, error)) return false;
    }
    return true;
}

// Why a file is put back: missing, from other data than this version's, or changed since it was set up.
std::string whyPutBack(bool there, bool sameVersion)
{
    return !there ? " (missing)" : sameVersion ? " (damaged)" : " (from another version of the program)";
}

}  // namespace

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
    const fs::path device = normalised(root);
    if (!clearPlaces(device, report, error)) return false;
    attachDeviceFolder(device.string());
    if (!hiveMayBeWritten()) {
        *error = "cannot read " + (device / "registry.reg").string() + " (" + describeFileError(hiveReadError()) +
                 "): it is left as it is; give it back its read permission and run the reinstall again";
        return false;
    }
    const std::string version = dataVersion(dataFolder);
    const bool sameVersion = installedDataVersion() == version;
    for (const InstalledFile& file : kInstalledFiles) {
        const std::string target = (device / folderOf(file) / file.name).string();
        std::vector<uint8_t> wanted, present;
        int cause = 0;
        if (!readWholeFile((fs::path(dataFolder) / file.name).string(), &wanted)) cause = errno != 0 ? errno : EIO;
        const bool there = pathKind(target) == PathKind::File;
        const bool same = there && readWholeFile(target, &present) && present == wanted;
        if (cause == 0 && same) continue;
        if (cause == 0 && writeFileAtomically(target, wanted, &cause)) {
            report->putBack.push_back(std::string(file.name) + whyPutBack(there, sameVersion));
            continue;
        }
        *error = std::string("cannot put back ") + file.name + " in " + root + ": " + describeFileError(cause);
        return false;
    }
    const bool keyIntact = installerKeyIntact();
    if (!keyIntact || !sameVersion) {
        int cause = 0;
        if (!writeInstallerKey(!keyIntact, version, &cause)) {
            *error = "cannot write the registry of " + root + ": " + describeFileError(cause);
            return false;
        }
        report->installerKeyPutBack = !keyIntact;
    }
    report->damagedHiveKept = hiveDamageKept();
    return true;
}

std::string repairSummary(const std::string& root, const RepairReport& report)
{
    if (report.freshDevice) return "Set up a fresh device folder " + root + ".\n";
    std::string lines;
    for (const std::string& moved : report.movedAside) lines += "  moved aside " + moved + "\n";
    for (const std::string& file : report.putBack) lines += "  put back " + file + "\n";
    if (report.installerKeyPutBack) lines += "  put back the installer's key (InstallDir)\n";
    if (report.damagedHiveKept) lines += "  kept the damaged registry.reg as registry.reg.damaged\n";
    for (const std::string& line : report.restored) lines += "  " + line + "\n";
    std::string lost;
    for (const std::string& line : report.lost) lost += "  " + line + "\n";
    if (lines.empty() && lost.empty()) return "The device folder " + root + " is whole: nothing to put back.\n";
    std::string summary = "Repaired the device folder " + root + ":\n" + lines;
    if (lost.empty()) return summary + "The settings, statistics and records are kept.\n";
    return summary + "What could not be read back:\n" + lost + "Every other setting, statistic and record is kept.\n";
}

namespace {

std::string& givenAdvice()
{
    static std::string* advice = new std::string();
    return *advice;
}

void (*repairOffer)() = nullptr;

}  // namespace

std::string reinstallAdvice()
{
    if (!givenAdvice().empty()) return givenAdvice();
    std::string command = "freecell --reinstall";
    if (normalised(deviceRoot()) != normalised(defaultDeviceRoot())) command += " --root " + shellQuoted(deviceRoot());
    return "run `" + command + "` to put back the program's files and its installer's key (the settings and records are kept)";
}

void setReinstallAdvice(const std::string& advice, void (*offerRepair)())
{
    givenAdvice() = advice;
    repairOffer = offerRepair;
}

void adviseReinstall()
{
    static bool given = false;
    if (given || deviceRoot().empty()) return;
    given = true;
    if (repairOffer != nullptr) repairOffer();
    std::fprintf(stderr, "freecell: the device folder %s needs repair: %s\n", deviceRoot().c_str(),
                 reinstallAdvice().c_str());
    std::fflush(stderr);
}

}  // namespace os
