// SPDX-License-Identifier: GPL-3.0-or-later
// Reports of files the device could not write: a line on standard error, and word to the backend.
#include "platform/os/savefailures.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/backend.h"
#include "platform/os/device.h"
#include "platform/os/install.h"

namespace os {

namespace {

// Turns an errno value into a short phrase and reports it, first on standard error, then to the
// backend when there is one. Both report functions take their wording from describeFileError, and
// both return before doing anything while this counter is above zero. QuietSaveReports objects
// raise it when built and lower it when destroyed. It is a count, not a flag: with two alive, the
// end of the inner one leaves it at 1 and reports stay off.
int quietDepth = 0;

}  // namespace

std::string describeFileError(int error)
{
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "no space left on the device";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the file system is read-only";
        case EISDIR:
            return "a folder is in its place";
        case ENOTDIR:
            return "a part of the path is a file, not a folder";
        case ENOENT:
            return "its folder is missing";
        case ELOOP:
            return "a symbolic link is in its place";
        case EFBIG:
            return "the file is too large";
        case EINVAL:
            return "it is not a plain file";
        // Zero means no error number was recorded; strerror would describe it as a success.
        case 0:
            return "unknown cause";
        default: {
            std::string text = std::strerror(error);
            // The phrase follows a colon in the middle of a sentence, hence the small first
            // letter. tolower is undefined for negative values, so the char goes through unsigned
            // char.
            if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

void reportUnsavedFile(const std::string& hostPath, int error)
{
    if (quietDepth > 0) return;
    std::string reason = describeFileError(error);
    std::fprintf(stderr, "freecell: progress not saved: cannot write %s: %s\n", hostPath.c_str(), reason.c_str());
    std::fflush(stderr);
    if (hasBackend()) backend().fileNotSaved(deviceRoot(), reason);
}

void reportUnreadableFile(const std::string& hostPath, int error, bool saving)
{
    if (quietDepth > 0) return;
    std::string reason = describeFileError(error);
    // Added before either output, so the standard error line and the backend both carry it.
    if (error == ELOOP) reason += ", which the game does not follow";
    std::fprintf(stderr, "freecell: cannot read %s (%s): it is left as it is%s\n", hostPath.c_str(), reason.c_str(),
                 saving ? ", and the progress kept in it is not saved" : "");
    std::fflush(stderr);
    // What stands in a file's place is moved aside by the reinstall; a missing permission is the user's to give.
    if (error != EACCES && error != EPERM) adviseReinstall();
    if (saving && hasBackend()) backend().fileNotSaved(deviceRoot(), "cannot read " + reason);
}

QuietSaveReports::QuietSaveReports() { ++quietDepth; }
QuietSaveReports::~QuietSaveReports() { --quietDepth; }

}  // namespace os
