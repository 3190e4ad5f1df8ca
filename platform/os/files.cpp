// SPDX-License-Identifier: GPL-3.0-or-later
// File handles of the emulated device. A file is held in memory while it is open; one opened for
// writing replaces the host file atomically when it is closed, and not at all after a failed write.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/os/device.h"
#include "platform/os/display.h"
#include "platform/os/files.h"
#include "platform/os/savefailures.h"
#include "platform/os/wide.h"

namespace os {

namespace {

struct OpenFile {
    std::string hostPath;
    std::vector<uint8_t> content;
    size_t position = 0;
    bool writable = false;
    bool changed = false;
    bool failed = false;
    bool tailUnread = false;  // the file is larger than what was read of it (a damaged or planted file)
};

// Asks about the parent of the path, since opening a file creates no folders. The error_code form
// answers false for a failed lookup instead of throwing.
bool folderExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec);
}

// Folds both invalid handle values into null, so callers need one check. Any other value is taken
// for an OpenFile unchecked; a handle from LoadLibraryW must not come here.
OpenFile* fileOf(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
    return static_cast<OpenFile*>(handle);
}

// The game asks for the same files again at every start and focus: each problem is told once a run.
bool firstTimeFor(const std::string& what)
{
    static std::set<std::string>* told = new std::set<std::string>();
    return told->insert(what).second;
}

// A phone path that the device refuses because a symbolic link stands on it is told.
void tellRefusedPath(const WCHAR* path, bool saving)
{
    if (deviceRoot().empty() || path == nullptr) return;
    std::string relative = toUtf8(path);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::string host = deviceRoot();
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") {
            host += "/" + part;
            if (pathKind(host) == PathKind::Link) {
                // A save that fails is told each time, as any unsaved file is; a read once.
                if (saving || firstTimeFor("link " + host)) reportUnreadableFile(host, ELOOP, saving);
                return;
            }
        }
        start = end + 1;
    }
}

}  // namespace

HANDLE CreateFileW(const WCHAR* path, DWORD access, DWORD, void*, DWORD creation, DWORD, HANDLE)
{
    std::optional<std::string> host = hostPath(path);
    if (!host) {
        tellRefusedPath(path, (access & GENERIC_WRITE) != 0);
        return INVALID_HANDLE_VALUE;
    }
    const PathKind kind = pathKind(*host);
    const bool exists = kind == PathKind::File;
    bool keepContent = false;
    switch (creation) {
        case OPEN_EXISTING:
            if (!exists) {
                // Missing is the game's own case; anything else in the file's place is told.
                if (kind != PathKind::Missing && firstTimeFor("kind " + *host)) {
                    reportUnreadableFile(*host, kind == PathKind::Folder ? EISDIR : EINVAL);
                }
                return INVALID_HANDLE_VALUE;
            }
            keepContent = true;
            break;
        case OPEN_ALWAYS:
            keepContent = exists;
            break;
        case CREATE_NEW:
            if (exists) return INVALID_HANDLE_VALUE;
            break;
        case CREATE_ALWAYS:
            break;
        default:
            return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_unique<OpenFile>();
    file->hostPath = *host;
    file->writable = (access & GENERIC_WRITE) != 0;
    if (file->writable && !folderExists(*host)) {
        reportUnsavedFile(*host, ENOENT);
        return INVALID_HANDLE_VALUE;
    }
    // No more than the device's largest file is held in memory; a longer file gives what it starts with.
    if (keepContent && !readFileStart(*host, static_cast<size_t>(kLargestFile), &file->content, &file->tailUnread)) {
        // A file that is there but cannot be read is left as it is, never written over.
        const int cause = errno;
        if (file->writable || firstTimeFor("read " + *host)) reportUnreadableFile(*host, cause, file->writable);
        return INVALID_HANDLE_VALUE;
    }
    // A file made (or emptied) by opening it is stored so when closed, even with nothing written.
    file->changed = file->writable && !keepContent;
    return file.release();
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void*)
{
    OpenFile* file = fileOf(handle);
    if (read != nullptr) *read = 0;
    if (file == nullptr || (buffer == nullptr && toRead > 0)) return FALSE;
    // The position may lie past the end, where the plain subtraction would wrap. With 10 bytes,
    // position 8 and 5 asked for, 2 are copied; at the end the answer is TRUE with a count of 0.
    size_t available = file->position < file->content.size() ? file->content.size() - file->position : 0;
    size_t count = std::min<size_t>(available, toRead);
    if (count > 0) std::memcpy(buffer, file->content.data() + file->position, count);
    file->position += count;
    if (read != nullptr) *read = static_cast<DWORD>(count);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD toWrite, DWORD* written, void*)
{
    OpenFile* file = fileOf(handle);
    if (written != nullptr) *written = 0;
    if (file == nullptr || !file->writable || file->failed || (buffer == nullptr && toWrite > 0)) return FALSE;
    size_t allowed = 0;
    // If 3 bytes remain in the injected budget and 10 are asked for, 3 are stored, *written
    // becomes 3 and the answer is FALSE.
    bool ok = mayWrite(toWrite, &allowed);
    // Only grows, so overwriting the middle keeps the tail. Writing at position 20 of a 10-byte
    // file fills bytes 10 to 19 with zeros.
    if (file->position + allowed > file->content.size()) file->content.resize(file->position + allowed);
    if (allowed > 0) std::memcpy(file->content.data() + file->position, buffer, allowed);
    file->position += allowed;
    file->changed = true;
    if (written != nullptr) *written = static_cast<DWORD>(allowed);
    if (!ok) {
        // The device is full: the file will not replace the one stored.
        file->failed = true;
        return FALSE;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method)
{
    OpenFile* file = fileOf(handle);
    if (file == nullptr) return INVALID_SET_FILE_POINTER;
    long long base = 0;
    if (method == FILE_CURRENT) base = static_cast<long long>(file->position);
    else if (method == FILE_END) base = static_cast<long long>(file->content.size());
    else if (method != FILE_BEGIN) return INVALID_SET_FILE_POINTER;
    // Without a high part the distance is a signed 32-bit number. With one it is the low half of a
    // 64-bit number: high -1 and low -4 join to -4.
    long long offset = distance;
    if (distanceHigh != nullptr) {
        // Joined unsigned: shifting a negative high part would be undefined.
        uint64_t joined = (static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) | static_cast<uint32_t>(distance);
        offset = static_cast<long long>(joined);
    }
    long long target = base + offset;
    // The result must fit a DWORD. A target past the end is accepted and changes no content until
    // a write or SetEndOfFile.
    if (target < 0 || target > 0xFFFFFFFFLL) return INVALID_SET_FILE_POINTER;
    file->position = static_cast<size_t>(target);
    if (distanceHigh != nullptr) *distanceHigh = 0;
    return static_cast<DWORD>(target);
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh)
{
    OpenFile* file = fileOf(handle);
    if (sizeHigh != nullptr) *sizeHigh = 0;
    if (file == nullptr) return INVALID_FILE_SIZE;
    return static_cast<DWORD>(file->content.size());
}

BOOL SetEndOfFile(HANDLE handle)
{
    OpenFile* file = fileOf(handle);
    if (file == nullptr || !file->writable) return FALSE;
    if (file->content.size() != file->position || file->tailUnread) {
        file->content.resize(file->position);
        file->changed = true;
    }
    file->tailUnread = false;  // the end is where the game set it
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    std::unique_ptr<OpenFile> file(fileOf(handle));
    if (!file) return FALSE;
    if (!file->writable || !file->changed) return TRUE;
    int cause = injectedWriteError();
    // Stored now, the part of a long file that was never read would be lost.
    if (file->tailUnread) {
        file->failed = true;
        cause = EFBIG;
    }
    if (!file->failed && writeFileAtomically(file->hostPath, file->content, &cause)) return TRUE;
    reportUnsavedFile(file->hostPath, cause);
    return FALSE;
}

BOOL DeleteFileW(const WCHAR* path)
{
    std::optional<std::string> host = hostPath(path);
    // Acts on the host at once, unlike a write. A changed file still open for writing is created
    // again when it is closed.
    return host && ::unlink(host->c_str()) == 0 ? TRUE : FALSE;
}

HANDLE LoadLibraryW(const WCHAR* name)
{
    static int builtIn = 0;
    std::string text = toUtf8(name);
    // The display library is part of this platform; a copy in a folder counts only if it is there.
    if (text == "gx.dll") return &builtIn;
    std::optional<std::string> host = hostPath(name);
    return host && pathKind(*host) == PathKind::File ? &builtIn : nullptr;
}

BOOL FreeLibrary(HANDLE library) { return library != nullptr ? TRUE : FALSE; }

}  // namespace os
