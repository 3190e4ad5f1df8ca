// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the display, saved as PNG into the user's pictures folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace desktop {

// The pictures folder named by the text of a user-dirs.dirs file (XDG_PICTURES_DIR, "$HOME/..." or an
// absolute path), or an empty text when the file names none.
std::string picturesFolderFromUserDirs(const std::string& userDirs, const std::string& home);

// Where screenshots go: the configured pictures folder if it exists, else ~/Pictures, else ~.
std::string screenshotFolder();

// A file name for a screenshot taken at the time: freecell-YYYY-MM-DD-HHMMSS.png.
std::string screenshotName(std::time_t when);

// Saves the display as a PNG scaled by the factor into the screenshot folder; answers the path, or
// false with a reason.
bool saveScreenshot(const uint16_t* pixels, int width, int height, int scale, std::string* pathOrError);

}  // namespace desktop
