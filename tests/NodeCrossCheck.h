// SPDX-License-Identifier: GPL-3.0-or-later
// The node build's cross-check of a headless run: the same run made by the WebAssembly build of the
// program under node, in a twin of the scratch folder copied just before, must end the same: the same
// exit status and standard error, and the same files with the same bytes (a PNG: the same size and
// pixels, since that build has no libpng and stores its pixels uncompressed).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/png.h"

namespace testing_support {

class NodeCrossCheck {
public:
    // Copies the scratch folder as it is now into a fresh twin whose path has the same length, so
    // that a path the run prints takes the same room.
    explicit NodeCrossCheck(const std::string& scratch) : folder(scratch)
    {
        std::string pattern = (std::filesystem::path(folder).parent_path() / "freecell-e2e-XXXXXX").string();
        if (pattern.size() == folder.size() && ::mkdtemp(pattern.data()) != nullptr) twinFolder = pattern;
        std::error_code ec;
        std::filesystem::copy(folder, twinFolder, std::filesystem::copy_options::recursive |
                                                      std::filesystem::copy_options::copy_symlinks, ec);
        EXPECT_FALSE(twinFolder.empty() || ec) << "cannot copy " << folder << " for the node build: " << ec.message();
    }
    ~NodeCrossCheck()
    {
        std::error_code ec;
        if (!twinFolder.empty() && std::getenv("FREECELL_KEEP_TEST_FILES") == nullptr) {
            std::filesystem::remove_all(twinFolder, ec);
        }
    }
    NodeCrossCheck(const NodeCrossCheck&) = delete;
    NodeCrossCheck& operator=(const NodeCrossCheck&) = delete;

    const std::string& twin() const { return twinFolder; }
    // The text with the scratch folder's paths turned into the twin's, and back.
    std::string forTwin(const std::string& text) const { return replaced(text, folder, twinFolder); }
    std::string fromTwin(const std::string& text) const { return replaced(text, twinFolder, folder); }

    void expectSameEnd(int status, const std::string& errors, int nodeStatus, const std::string& nodeErrors) const
    {
        SCOPED_TRACE("the node build of the program, run in " + twinFolder);
        EXPECT_EQ(nodeStatus, status);
        EXPECT_EQ(fromTwin(nodeErrors), errors);
        std::set<std::string> files = entries(folder), nodeFiles = entries(twinFolder);
        EXPECT_EQ(nodeFiles, files);
        for (const std::string& name : files) {
            if (nodeFiles.count(name) != 0) expectSameFile(name);
        }
    }

private:
    static std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        if (from.empty()) return text;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    }

    static std::set<std::string> entries(const std::string& root)
    {
        std::set<std::string> names;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            names.insert(std::filesystem::relative(it->path(), root, ec).string() + (it->is_directory() ? "/" : ""));
        }
        return names;
    }

    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void expectSameFile(const std::string& name) const
    {
        if (name.back() == '/') return;
        const std::string native = folder + "/" + name, node = twinFolder + "/" + name;
        if (std::filesystem::path(name).extension() == ".png") {
            std::vector<uint8_t> pixels, nodePixels;
            int width = 0, height = 0, nodeWidth = 0, nodeHeight = 0;
            ASSERT_TRUE(os::readPngRgb(native, &pixels, &width, &height)) << native;
            ASSERT_TRUE(os::readPngRgb(node, &nodePixels, &nodeWidth, &nodeHeight)) << node;
            EXPECT_EQ(nodeWidth, width) << name;
            EXPECT_EQ(nodeHeight, height) << name;
            EXPECT_TRUE(nodePixels == pixels) << name << " shows other pixels";
            return;
        }
        EXPECT_TRUE(fromTwin(contents(node)) == contents(native)) << name << " differs";
    }

    std::string folder;
    std::string twinFolder;
};

}  // namespace testing_support
