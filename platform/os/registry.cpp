// SPDX-License-Identifier: GPL-3.0-or-later
// The registry calls of the emulated device over the hive file registry.reg of the device folder.
// The hive is read once when the device opens and written whole whenever a written key is flushed or
// closed; a file that could not be read whole is kept beside before the first write replaces it.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/os/device.h"
#include "platform/os/hive.h"
#include "platform/os/hivefile.h"
#include "platform/os/registry.h"
#include "platform/os/savefailures.h"
#include "platform/os/wide.h"

struct os::RegistryKeyTag {
    std::string path;  // below HKEY_LOCAL_MACHINE; empty for the root
    bool written = false;
};

namespace os {

namespace {

RegistryKeyTag rootKey;

Hive& hive()
{
    static Hive* instance = new Hive();
    return *instance;
}

struct HiveFileState {
    std::string damage;  // why the file read at the opening could not be read whole
    bool copyPending = false;
    bool copyKept = false;
    int lastStoreError = 0;
    int readError = 0;               // the file is there but could not be read at all
    std::vector<HiveValue> strays;   // values of the damaged file whose key was lost
};

HiveFileState& fileState()
{
    static HiveFileState* state = new HiveFileState();
    return *state;
}

// Found like any file of the device, so that a link in its place is refused.
std::optional<std::string> hivePath() { return hostPath(std::string("registry.reg")); }

// What keeps the file from being read whole, or nothing.
std::string damageOf(const HiveReading& reading)
{
    if (!reading.header) return "does not begin with the registry file's header";
    if (reading.skippedLines == 0) return std::string();
    return "holds " + std::to_string(reading.skippedLines) + " line(s) that cannot be read (the first is line " +
           std::to_string(reading.firstSkippedLine) + ")";
}

// The damaged file goes aside first: a store that cannot keep it does not replace it.
bool keepDamagedHive(const std::string& path)
{
    HiveFileState& state = fileState();
    if (!state.copyPending) return true;
    int cause = 0;
    if (!keepDamagedCopy(path, state.damage, &cause)) {
        state.lastStoreError = cause;
        return false;
    }
    state.copyPending = false;
    state.copyKept = true;
    return true;
}

bool storeHive()
{
    HiveFileState& state = fileState();
    if (!hiveMayBeWritten()) {
        state.lastStoreError = state.readError;
        reportUnreadableFile(deviceRoot() + "/registry.reg", state.readError, true);
        return false;
    }
    std::optional<std::string> path = hivePath();
    if (!path) {
        state.lastStoreError = ELOOP;
        reportUnsavedFile(deviceRoot() + "/registry.reg", ELOOP);
        return false;
    }
    if (!keepDamagedHive(*path)) return false;
    std::string text = hive().serialize();
    int cause = 0;
    if (!writeFileAtomically(*path, std::vector<uint8_t>(text.begin(), text.end()), &cause)) {
        state.lastStoreError = cause;
        reportUnsavedFile(*path, cause);
        return false;
    }
    state.lastStoreError = 0;
    return true;
}

std::string joinPath(const RegistryKeyTag* parent, const WCHAR* subKey)
{
    std::string sub = subKey == nullptr ? std::string() : toUtf8(subKey);
    while (!sub.empty() && sub.front() == '\\') sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    if (parent->path.empty()) return sub;
    if (sub.empty()) return parent->path;
    return parent->path + "\\" + sub;
}

bool validKey(HKEY key) { return key != nullptr; }

}  // namespace

HKEY const HKEY_LOCAL_MACHINE = &rootKey;

void loadRegistryHive()
{
    HiveFileState& state = fileState();
    state = HiveFileState{};
    hive() = Hive();
    std::optional<std::string> path = hivePath();
    struct stat info {};
    if (!path || ::lstat(path->c_str(), &info) != 0) return;  // no hive yet, or a link that is refused
    std::vector<uint8_t> bytes;
    bool cut = false;
    if (!readFileStart(*path, static_cast<size_t>(kLargestFile), &bytes, &cut)) {
        state.readError = errno;
        // A file that is there but may not be read is the user's: it is never replaced.
        if (errno == EACCES || errno == EPERM) return;
        state.damage = "cannot be read (" + describeFileError(errno) + ")";
    } else if (bytes.empty()) {
        state.damage = "is empty";
    } else {
        // What a damaged file still holds is read: its values under their keys, and those whose key
        // line was lost, which the settings store may take back by their names.
        HiveReading reading;
        hive() = Hive::parse(std::string(bytes.begin(), bytes.end()), &reading);
        state.damage = damageOf(reading);
        if (cut) {
            state.damage = "is larger than " + std::to_string(kLargestFile / (1024 * 1024)) +
                           " MiB; only its start was read" + (state.damage.empty() ? "" : ", which " + state.damage);
        }
        if (!state.damage.empty()) state.strays = std::move(reading.strays);
    }
    state.copyPending = !state.damage.empty();
}

int hiveReadError() { return fileState().readError; }

bool hiveMayBeWritten() { return fileState().readError != EACCES && fileState().readError != EPERM; }

const std::vector<HiveValue>& strayHiveValues() { return fileState().strays; }

void keepHiveAsDamaged(const std::string& why)
{
    HiveFileState& state = fileState();
    if (state.copyPending || state.copyKept) return;
    state.damage = why;
    state.copyPending = true;
}

void reportRepairedHiveValue(const std::string& what)
{
    static std::vector<std::string>* told = new std::vector<std::string>();
    if (std::find(told->begin(), told->end(), what) != told->end()) return;
    told->push_back(what);
    std::fprintf(stderr, "freecell: %s/registry.reg: %s\n", deviceRoot().c_str(), what.c_str());
    std::fflush(stderr);
    keepHiveAsDamaged("held a value out of its range (" + what + ")");
}

void reportRecoveredStore(const std::string& what)
{
    std::fprintf(stderr, "freecell: the settings in %s/registry.reg could not be read whole: %s\n", deviceRoot().c_str(),
                 what.c_str());
    std::fflush(stderr);
}

int lastHiveStoreError() { return fileState().lastStoreError; }
bool hiveDamageKept() { return fileState().copyKept; }

LONG RegOpenKeyExW(HKEY root, const WCHAR* subKey, DWORD, DWORD, HKEY* result)
{
    if (!validKey(root) || result == nullptr) return ERROR_INVALID_PARAMETER;
    std::string path = joinPath(root, subKey);
    HiveKey* key = hive().find(path);
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKeyTag{key->path, false};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY root, const WCHAR* subKey, DWORD, WCHAR*, DWORD, DWORD, void*, HKEY* result,
                     DWORD* disposition)
{
    if (!validKey(root) || result == nullptr) return ERROR_INVALID_PARAMETER;
    std::string path = joinPath(root, subKey);
    if (path.empty()) return ERROR_INVALID_PARAMETER;
    bool existed = hive().find(path) != nullptr;
    HiveKey& key = hive().create(path);
    if (disposition != nullptr) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = new RegistryKeyTag{key.path, !existed};
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY handle, const WCHAR* name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    if (!validKey(handle)) return ERROR_INVALID_HANDLE;
    HiveKey* key = hive().find(handle->path);
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
    HiveValue* value = Hive::findValue(*key, toUtf8(name));
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->type;
    DWORD needed = static_cast<DWORD>(value->data.size());
    if (data == nullptr) {
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    }
    if (size == nullptr) return ERROR_INVALID_PARAMETER;
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::copy(value->data.begin(), value->data.end(), data);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY handle, const WCHAR* name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!validKey(handle) || handle->path.empty()) return ERROR_INVALID_HANDLE;
    if (data == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
    HiveKey* key = hive().find(handle->path);
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
    HiveValue value{toUtf8(name), type, std::vector<uint8_t>(data, data + size)};
    if (HiveValue* existing = Hive::findValue(*key, value.name)) *existing = value;
    else key->values.push_back(value);
    handle->written = true;
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY handle, const WCHAR* name)
{
    if (!validKey(handle)) return ERROR_INVALID_HANDLE;
    HiveKey* key = hive().find(handle->path);
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
    std::string wanted = toUtf8(name);
    auto& values = key->values;
    auto it = std::find_if(values.begin(), values.end(), [&](const HiveValue& v) { return Hive::sameName(v.name, wanted); });
    if (it == values.end()) return ERROR_FILE_NOT_FOUND;
    values.erase(it);
    handle->written = true;
    return ERROR_SUCCESS;
}

LONG RegDeleteKeyW(HKEY handle, const WCHAR* subKey)
{
    if (!validKey(handle)) return ERROR_INVALID_HANDLE;
    std::string path = joinPath(handle, subKey);
    if (path.empty() || !hive().remove(path)) return ERROR_FILE_NOT_FOUND;
    // Removing a key is a change of its parent, which no handle of the game closes: store it now.
    return storeHive() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegFlushKey(HKEY handle)
{
    if (!validKey(handle)) return ERROR_INVALID_HANDLE;
    if (!handle->written) return ERROR_SUCCESS;
    if (!storeHive()) return ERROR_WRITE_FAULT;
    handle->written = false;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY handle)
{
    if (!validKey(handle)) return ERROR_INVALID_HANDLE;
    if (handle == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
    LONG result = RegFlushKey(handle);
    delete handle;
    return result;
}

}  // namespace os
