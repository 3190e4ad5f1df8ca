// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the system's temporary folder, removed with the object.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Makes a uniquely named folder and deletes it with its contents; path() stays empty if creation
// failed.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "freecell")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        // mkdtemp replaces the X's in place, so pattern names the real folder only afterwards.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder()
    {
        // With an error code, a failed removal does not throw from the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would delete the folder still in use.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace testing_support
