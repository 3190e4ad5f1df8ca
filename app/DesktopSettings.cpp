// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the desktop's settings file.
#include "app/DesktopSettings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Reader and writer share these names; changing one makes the setting in files already written go
// unread, and its default applies.
constexpr const char* kWinnableDealsOnly = "winnable-deals-only";
constexpr const char* kLegends = "legends";

// The carriage return is included because getline cuts only at the newline, so a file with CRLF
// line ends reads the same.
std::string trimmed(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\r");
    size_t end = text.find_last_not_of(" \t\r");
    // Text of blanks alone has no first character to keep, and substr would throw on npos.
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

}  // namespace

std::string desktopSettingsPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // An empty or relative value counts as unset, and the path is built from HOME instead.
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME the folder is .config under the working directory.
        base = std::string(home != nullptr ? home : ".") + "/.config";
    }
    return base + "/tolvane-freecell/desktop.conf";
}

DesktopSettings desktopSettingsFromText(const std::string& text)
{
    DesktopSettings settings;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        std::string name = trimmed(line.substr(0, equals));
        std::string value = trimmed(line.substr(equals + 1));
        // Words must match exactly: "True" or "1" changes nothing, so the default or an earlier
        // line's value stands. If a name comes twice, the last valid line wins.
        if (name == kWinnableDealsOnly && (value == "true" || value == "false")) settings.winnableDealsOnly = value == "true";
        if (name == kLegends && (value == "on" || value == "off")) settings.legendsShown = value == "on";
    }
    return settings;
}

// Writes every field whether or not it differs from its default. A new field must be added both
// here and in desktopSettingsFromText, or it is lost at the next save.
std::string desktopSettingsText(const DesktopSettings& settings)
{
    return std::string("# Tolvane FreeCell on the desktop\n") + kWinnableDealsOnly + "=" +
           (settings.winnableDealsOnly ? "true" : "false") + "\n" + kLegends + "=" +
           (settings.legendsShown ? "on" : "off") + "\n";
}

DesktopSettings loadDesktopSettings(const std::string& path)
{
    // A few lines; what lies beyond the first 64 KiB of a damaged file is not read.
    std::string text(64 * 1024, '\0');
    std::ifstream file(path, std::ios::binary);
    // If the file did not open, the read does nothing and gcount is 0, so the empty text yields
    // the defaults. A short file sets the stream's fail state, which is expected; gcount still
    // tells how much arrived.
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return desktopSettingsFromText(text);
}

bool saveDesktopSettings(const std::string& path, const DesktopSettings& settings, std::string* error)
{
    std::error_code ec;
    // The result is not looked at: if the folder could not be made, the fopen below fails and
    // gives the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Kept in the same folder, so the rename stays within one file system and swaps the file in
    // one step.
    std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) {
        *error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = desktopSettingsText(settings);
    // The order matters: fflush hands the buffered text to the system, and only then can fsync put
    // it on the disk, all before the rename makes it the settings file.
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0 &&
                   ::fsync(::fileno(file)) == 0;
    // fclose stands first so that the file is closed even when the writing failed.
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        // The earlier settings file is still in place at this point; only the unfinished copy
        // goes.
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool changeDesktopSettings(const std::string& path, const std::function<void(DesktopSettings&)>& change,
                           std::string* error)
{
    // Read afresh from the file, so that a setting stored since the last load is not overwritten
    // with an old value.
    DesktopSettings settings = loadDesktopSettings(path);
    change(settings);
    return saveDesktopSettings(path, settings, error);
}

namespace {

// Holds the path and no settings, so each load and change goes to the file.
class DesktopSettingsFile final : public DesktopSettingsStore {
public:
    explicit DesktopSettingsFile(std::string path) : path(std::move(path)) {}
    DesktopSettings load() override { return loadDesktopSettings(path); }
    bool change(const std::function<void(DesktopSettings&)>& change, std::string* error) override
    {
        return changeDesktopSettings(path, change, error);
    }

private:
    std::string path;
};

}  // namespace

std::unique_ptr<DesktopSettingsStore> desktopSettingsFile(const std::string& path)
{
    return std::make_unique<DesktopSettingsFile>(path);
}
