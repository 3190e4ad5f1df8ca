// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots: the pictures folder as xdg-user-dir finds it, the file name, and the scaled picture.
#include "platform/sdl/Screenshot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/png.h"

namespace fs = std::filesystem;

namespace desktop {

namespace {

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) : std::string(".");
}

bool isFolder(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The shell word of a user-dirs.dirs value: double quotes with backslash escapes, or a bare word.
std::string unquote(const std::string& value)
{
    if (value.empty() || value[0] != '"') {
        size_t end = value.find_first_of(" \t#");
        return value.substr(0, end);
    }
    std::string word;
    for (size_t i = 1; i < value.size() && value[i] != '"'; ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        word += value[i];
    }
    return word;
}

}  // namespace

std::string picturesFolderFromUserDirs(const std::string& userDirs, const std::string& home)
{
    const std::string key = "XDG_PICTURES_DIR=";
    std::string folder;
    std::istringstream lines(userDirs);
    std::string line;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = unquote(line.substr(start + key.size()));
        // As in the shell that reads the file, the last assignment wins.
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            folder = home + value.substr(5);
        } else if (!value.empty() && value[0] == '/') {
            folder = value;
        }
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string screenshotFolder()
{
    std::string home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configFolder = config != nullptr && config[0] == '/' ? std::string(config) : home + "/.config";
    std::ifstream file(configFolder + "/user-dirs.dirs");
    if (file) {
        // A few lines; a damaged file is read no further than its first 64 KiB.
        std::string text(64 * 1024, '\0');
        file.read(&text[0], static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(file.gcount()));
        std::string configured = picturesFolderFromUserDirs(text, home);
        if (isFolder(configured)) return configured;
    }
    if (isFolder(home + "/Pictures")) return home + "/Pictures";
    return home;
}

std::string screenshotName(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char name[64];
    std::strftime(name, sizeof(name), "freecell-%Y-%m-%d-%H%M%S.png", &local);
    return name;
}

bool saveScreenshot(const uint16_t* pixels, int width, int height, int scale, std::string* pathOrError)
{
    fs::path folder = screenshotFolder();
    std::string name = screenshotName(std::time(nullptr));
    fs::path path = folder / name;
    std::error_code ec;
    // Two shots within one second get numbered names instead of overwriting each other.
    for (int copy = 2; fs::exists(path, ec) && copy < 100; ++copy) {
        path = folder / (name.substr(0, name.size() - 4) + "-" + std::to_string(copy) + ".png");
    }
    // A screenshot is for people and other programs: it says that its colours are sRGB.
    std::vector<uint8_t> rgb = os::widenedRgb(pixels, width, height, scale);
    std::string error;
    if (!os::writePngRgb(path.string(), width * scale, height * scale, rgb, true, &error)) {
        *pathOrError = error;
        return false;
    }
    *pathOrError = path.string();
    return true;
}

}  // namespace desktop
