// SPDX-License-Identifier: GPL-3.0-or-later
// A quiet backend for tests that drive a subsystem directly: a virtual clock, message boxes answered
// at once (and logged by the os layer), and a temporary device folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/os/backend.h"
#include "platform/os/device.h"

namespace testing_support {

inline headless::HeadlessBackend& testBackend()
{
    static headless::HeadlessBackend* backend = [] {
        auto* made = new headless::HeadlessBackend({}, 100000);
        os::installBackend(made);
        return made;
    }();
    return *backend;
}

// A fresh device folder, removed with the fixture; the device that was open before comes back then,
// so the game a test process runs keeps its own files.
class TemporaryDevice {
public:
    explicit TemporaryDevice(bool install = true)
    {
        testBackend();
        previous = os::deviceRoot();
        std::string pattern = (std::filesystem::temp_directory_path() / "freecell-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        std::string error;
        std::string data = install ? os::findDataFolder() : std::string();
        EXPECT_TRUE(os::openDevice(path, data, &error)) << error;
    }
    ~TemporaryDevice()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::string error;
        // Where the device before is gone too (or there was none), none is left open: opening a missing
        // folder, or a later save, would set up a device there again, left behind in the temporary folder.
        if (previous.empty() || !std::filesystem::exists(previous, ec)) {
            os::attachDeviceFolder(std::string());
        } else {
            os::openDevice(previous, std::string(), &error);
        }
    }
    std::string file(const std::string& relative) const { return path + "/" + relative; }

    std::string path;
    std::string previous;
};

// The number of system boxes shown so far (each reportError adds one).
inline size_t systemBoxCount() { return os::systemBoxLog().size(); }
inline std::string lastSystemBoxText() { return os::systemBoxLog().empty() ? "" : os::systemBoxLog().back().text; }

}  // namespace testing_support
