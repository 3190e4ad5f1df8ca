// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own settings, kept beside the phone's registry rather than in it:
// $XDG_CONFIG_HOME/tolvane-freecell/desktop.conf (~/.config when that is unset), one "name=value" a line.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct DesktopSettings {
    bool winnableDealsOnly = false;  // the side panel's "Winnable deals only"
    bool legendsShown = true;        // the drawn phone's key legends (L shows and hides them)
};

std::string desktopSettingsPath();
// The file's text: what it names (lines not understood passed over), and what it holds for settings.
DesktopSettings desktopSettingsFromText(const std::string& text);
std::string desktopSettingsText(const DesktopSettings& settings);
// A missing or unreadable file gives the defaults; lines not understood are passed over.
DesktopSettings loadDesktopSettings(const std::string& path);
// Replaces the file whole (a temporary file, flushed, then renamed over it), making its folder when
// needed; false with the reason when it cannot.
bool saveDesktopSettings(const std::string& path, const DesktopSettings& settings, std::string* error);
// Changes one setting and keeps the others as the file has them.
bool changeDesktopSettings(const std::string& path, const std::function<void(DesktopSettings&)>& change,
                           std::string* error);

// Where the settings are kept: the file above on the desktop, the page's own storage in the browser.
class DesktopSettingsStore {
public:
    virtual ~DesktopSettingsStore() = default;
    virtual DesktopSettings load() = 0;
    // Changes one setting and keeps the others as stored; false with the reason when it cannot.
    virtual bool change(const std::function<void(DesktopSettings&)>& change, std::string* error) = 0;
};
std::unique_ptr<DesktopSettingsStore> desktopSettingsFile(const std::string& path);
