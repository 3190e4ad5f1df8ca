// SPDX-License-Identifier: GPL-3.0-or-later
// What the device tells the user when a file cannot be written: the cause in plain words, a line on
// standard error for every file of the game left unsaved, and one notice a session on the desktop.
#pragma once

#include <string>

namespace os {

// An error number in the user's words: "no space left on the device", "permission denied", ...
std::string describeFileError(int error);

// A file of the game (a save) could not be replaced; the old file is still whole. Says so on standard
// error and tells the backend, unless a QuietSaveReports is alive.
void reportUnsavedFile(const std::string& hostPath, int error);

// A file of the game is there but cannot be read (no permission, a folder or a link in its place):
// it is left as it is and never written over. Says so on standard error (with the remedy) and, when
// the game was saving into it, tells the backend as for an unsaved file.
void reportUnreadableFile(const std::string& hostPath, int error, bool saving = false);

// While one lives, failed writes are its owner's to report (the first set-up and the reinstall, which
// end with a reason of their own).
class QuietSaveReports {
public:
    QuietSaveReports();
    ~QuietSaveReports();
    QuietSaveReports(const QuietSaveReports&) = delete;
    QuietSaveReports& operator=(const QuietSaveReports&) = delete;
};

}  // namespace os
